/*
 * Steps through the text byte by byte in either direction, crossing block borders. The position
 * stands between bytes, so a step forward and then a step back return the same byte. The peeks
 * make the real step and then put the saved position back.
 */
#include "module/search/text_walker.h"

RETKA_MODULE_NAMESPACE_BEGIN

bool TextWalker::peekBack(uint8_t& byte) {
    const TextPosition here = at_;
    const bool got = back(byte);
    at_ = here;
    return got;
}

bool TextWalker::peekForward(uint8_t& byte) {
    const TextPosition here = at_;
    // Unlike back, forward also records where its byte was, so that must be restored too.
    const TextPosition last = last_;
    const bool got = forward(byte);
    at_ = here;
    last_ = last;
    return got;
}

bool TextWalker::back(uint8_t& byte) {
    if (at_.offset <= scan_.textBegin(at_.block)) {
        if (at_.block <= scan_.textStart().block) return false;
        at_.block -= 1;
        at_.offset = scan_.dataEnd(at_.block);
    }
    const uint8_t* bytes = scan_.textBytes(at_.block);
    if (bytes == nullptr) return false;
    byte = bytes[--at_.offset];
    return true;
}

bool TextWalker::forward(uint8_t& byte) {
    if (at_.offset >= scan_.dataEnd(at_.block)) {
        if (at_.block >= scan_.lastBlock()) return false;
        at_.block += 1;
        at_.offset = scan_.textBegin(at_.block);
    }
    const uint8_t* bytes = scan_.textBytes(at_.block);
    if (bytes == nullptr) return false;
    last_ = at_;
    byte = bytes[at_.offset++];
    return true;
}

RETKA_MODULE_NAMESPACE_END
