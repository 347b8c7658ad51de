// What setqv saves is what qv reads: the command key, the colours, the buffer size, the
// filtering, the printer values and the profile slots, from the QV.EXE in $RETKA_HOME.
#include "host/resident_memory.h"
#include "host/resident_program.h"
#include "host/settings_file.h"
#include "settings/delivered_block.h"
#include "settings/qv_image.h"
#include "setup/options.h"
#include "setup/setup_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdlib.h>

namespace retka::host {
namespace {

// Carries one set of settings from the setup program's save to the memory the resident program
// works from. A delivered image is written and read back into a setup state, which is changed and
// saved; the image is then loaded through $RETKA_HOME and a program is built from the loaded
// block. The checks read that program's segment, where the settings block and the initialisation
// block lie at separate places. The program is not initialised or run, since building it is enough
// to fill the segment.
TEST(SetupSettings, QvReadsWhatTheSetupProgramSaved) {
    char pattern[] = "/tmp/retka-setup-host-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    ASSERT_EQ(settings::writeQvImage(dir / "QV.EXE", settings::deliveredSettingsBlock()),
              settings::QvWriteOutcome::Ok);

    setup::SetupState state;
    state.exePath = dir / "QV.EXE";
    state.userPath = dir / "QV.USR";
    settings::SettingsBlock read{};
    ASSERT_EQ(settings::readQvImage(state.exePath, read), settings::QvImageOutcome::Ok);
    state.block = read;
    std::ifstream image(state.exePath, std::ios::binary);
    // Stream buffer iterators copy the image byte for byte; together with binary mode this keeps
    // blanks and line ends as they are.
    state.exeImage.assign(std::istreambuf_iterator<char>(image), std::istreambuf_iterator<char>());
    setup::toggleSelection(state.user, 10); // Microsoft Word
    setup::toggleSelection(state.user, 25); // WordPerfect
    // The target is given as a catalogue number here, but the block holds a slot offset: program
    // 25 ends up in the second slot, so 238 is expected below, and 188 for the source.
    state.user.target = 25;
    settings::setBlockWord(state.block, settings::BLOCK_COMMAND_KEY, 0x4300); // F9
    settings::setCommandKeyName(state.block, "F9 ");
    settings::setInitByte(state.block, settings::INIT_INTERIOR_COLOUR, 0x4E);
    settings::setInitByte(state.block, settings::INIT_BORDER_COLOUR, 0x4A);
    settings::setInitByte(state.block, settings::INIT_HIGHLIGHT_COLOUR, 0x07);
    settings::setInitWord(state.block, settings::INIT_BUFFER_PARAGRAPHS, 145);
    settings::setInitByte(state.block, settings::INIT_EXTENSION_FILTERING, 1);
    settings::setInitByte(state.block, settings::INIT_LINES_PER_PAGE, 60);
    settings::setInitWord(state.block, settings::INIT_MAX_FILES, 400);
    ASSERT_TRUE(setup::saveSettings(state).ok);

    ::setenv("RETKA_HOME", dir.c_str(), 1);
    // Loaded while the variable is set; the block is then held in memory, so the variable can go
    // before the program is built.
    const SettingsFile file = loadSettingsFile("qv");
    ::unsetenv("RETKA_HOME");
    EXPECT_EQ(file.message, "");
    platform::Machine machine(platform::Clock::Kind::Virtual);
    ResidentProgram program(machine, file.block, "", ModuleBuild::Full);
    const module::ResidentSegment& segment = program.segment;
    EXPECT_EQ(segment.word(SETTINGS_BLOCK_AT + settings::BLOCK_COMMAND_KEY), 0x4300)
        << "the hot key the resident program watches for";
    EXPECT_EQ(segment.byte(INIT_BLOCK_AT + settings::INIT_INTERIOR_COLOUR), 0x4E);
    EXPECT_EQ(segment.byte(INIT_BLOCK_AT + settings::INIT_BORDER_COLOUR), 0x4A);
    EXPECT_EQ(segment.byte(INIT_BLOCK_AT + settings::INIT_HIGHLIGHT_COLOUR), 0x07);
    EXPECT_EQ(segment.word(INIT_BLOCK_AT + settings::INIT_BUFFER_PARAGRAPHS), 145);
    EXPECT_EQ(segment.byte(INIT_BLOCK_AT + settings::INIT_EXTENSION_FILTERING), 1);
    EXPECT_EQ(segment.byte(INIT_BLOCK_AT + settings::INIT_LINES_PER_PAGE), 60);
    EXPECT_EQ(segment.word(INIT_BLOCK_AT + settings::INIT_MAX_FILES), 400);
    EXPECT_EQ(program.programSlots().size(), 2u) << "the two selected programs' slots";
    EXPECT_EQ(segment.word(SETTINGS_BLOCK_AT + settings::BLOCK_TARGET_SLOT), 238);
    EXPECT_EQ(segment.word(SETTINGS_BLOCK_AT + settings::BLOCK_SOURCE_SLOT), 188);
    // Masked first, so other machine flags may be set or clear without upsetting the check.
    EXPECT_EQ(segment.byte(SETTINGS_BLOCK_AT + settings::BLOCK_MACHINE_FLAGS) &
                  settings::MACHINE_FLAG_HIGH_RESOLUTION,
              settings::MACHINE_FLAG_HIGH_RESOLUTION)
        << "Microsoft Word asks for high resolution";
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace retka::host
