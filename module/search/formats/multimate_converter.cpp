// MultiMate (control mode FEh): text in the PC character set, whose return symbol (AEh, the
// profile's paragraph code) and tab symbol (AFh) are stored as the characters the screen shows;
// the lead-in FFh starts an extended character, and the other bytes above ADh are its codes.
#include "module/search/formats/converter_rules.h"
#include "module/search/formats/lead_in_pattern.h"

RETKA_MODULE_NAMESPACE_BEGIN
namespace {

constexpr uint8_t MULTIMATE_RETURN = 0xAE;
constexpr uint8_t MULTIMATE_TAB = 0xAF;
constexpr uint8_t LAST_PC_LETTER_OR_SIGN = 0xAD; // Ç ... ¡, the PC's accented letters and signs

uint8_t multiMateHighByte(uint8_t b) {
    if (b == MULTIMATE_RETURN) return b;
    if (b == MULTIMATE_TAB) return BLANK;
    return b <= LAST_PC_LETTER_OR_SIGN ? b : IGNORABLE;
}

} // namespace

void convertMultiMate(const FileType& type, ConverterState& state, std::span<uint8_t> block) {
    convertWithLeadIn(type, state, block, multiMateHighByte);
}

RETKA_MODULE_NAMESPACE_END
