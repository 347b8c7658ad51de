/*
 * Moves the two settings files between the disk and the program's state. Reading goes through DOS
 * handles and fills the raw bytes of QV.EXE, a working copy of its settings block, and the user
 * settings. Saving builds two complete file images in memory and hands both to one replace call,
 * which works on host paths. Those paths are set by readSettingsImage, so it has to succeed before
 * saveSettings is called. Edits go to the block and the user settings; exeImage stays as read, and
 * the block is laid over a copy of it.
 */
#include "setup/setup_files.h"

#include "settings/little_endian.h"

#include <algorithm>
#include <cstdio>

namespace retka::setup {
namespace {

constexpr const char* EXE_NAME = "QV.EXE";
constexpr const char* USER_NAME = "QV.USR";
constexpr size_t IMAGE_SIZE = settings::QV_EXE_HEADER_SIZE + settings::SETTINGS_BLOCK_SIZE;

// Reads up to count bytes; how many came.
uint16_t readBytes(platform::Dos& dos, uint16_t handle, uint8_t* into, uint16_t count) {
    // A failed read and the end of the file both come back as 0, so the callers need one test for
    // both.
    uint16_t done = 0;
    if (dos.read(handle, into, count, done) != platform::DOS_OK) return 0;
    return done;
}

std::filesystem::path hostPath(platform::Dos& dos, const char* name) {
    auto path = dos.hostPathOf(std::string("C:\\") + name);
    return path ? std::filesystem::path(*path) : std::filesystem::path(name);
}

void printAtCursor(platform::Machine& machine, const std::string& text) {
    for (char c : text) machine.video.teletype(static_cast<uint8_t>(c));
}

} // namespace

bool readSettingsImage(platform::Machine& machine, SetupState& state) {
    platform::Dos& dos = machine.dos;
    uint16_t handle = 0;
    // Nothing is written through this handle, but asking for write access refuses a QV.EXE that
    // DOS will not open for writing before the user has edited anything.
    if (dos.open(EXE_NAME, platform::OPEN_READ_WRITE, handle) != platform::DOS_OK) return false;
    state.exeImage.clear();
    uint8_t chunk[4096];
    for (;;) {
        const uint16_t got = readBytes(dos, handle, chunk, sizeof chunk);
        if (got == 0) break;
        state.exeImage.insert(state.exeImage.end(), chunk, chunk + got);
    }
    dos.close(handle);
    state.block.fill(0);
    // The test keeps the unsigned subtraction from wrapping: a 100-byte file less the 512-byte
    // header would give a huge length. Such a file leaves the block all zeros.
    if (state.exeImage.size() > settings::QV_EXE_HEADER_SIZE) {
        const size_t length = std::min(state.exeImage.size() - settings::QV_EXE_HEADER_SIZE,
                                       settings::SETTINGS_BLOCK_SIZE);
        std::copy_n(state.exeImage.begin() + settings::QV_EXE_HEADER_SIZE, length,
                    state.block.begin());
    }
    state.exePath = hostPath(dos, EXE_NAME);
    state.userPath = hostPath(dos, USER_NAME);
    return true;
}

void readUserSettings(console::Screen& screen, SetupState& state) {
    platform::Machine& machine = screen.machine();
    platform::Dos& dos = machine.dos;
    UserSettings user = defaultUserSettings();
    uint16_t handle = 0;
    if (dos.open(USER_NAME, platform::OPEN_READ_WRITE, handle) != platform::DOS_OK) {
        state.user = user;
        return;
    }
    uint8_t header[USER_FILE_HEADER] = {};
    // When the header comes short, neither it nor any profile is used and the defaults set above
    // stay.
    if (readBytes(dos, handle, header, USER_FILE_HEADER) == USER_FILE_HEADER) {
        auto word = [&](size_t at) { return static_cast<int16_t>(settings::readWord(header, at)); };
        user.count = word(0);
        user.target = word(2);
        user.source = word(4);
        for (size_t i = 0; i < settings::SELECTION_ENTRIES; ++i)
            user.selection[i] = word(6 + 2 * i);
        // The count from the file is limited for the loop but kept unchanged in user.count: 40
        // reads 33 profiles, -1 reads none. Profiles past the count keep their delivered contents.
        const int profiles = std::clamp<int>(user.count, 0, settings::PROFILE_TABLE_SIZE);
        for (int i = 0; i < profiles; ++i) {
            Profile& profile = user.profiles[static_cast<size_t>(i)];
            const uint16_t got =
                readBytes(dos, handle, profile.bytes.data(), settings::PROFILE_SIZE);
            if (got == settings::PROFILE_SIZE) continue;
            char message[48];
            std::snprintf(message, sizeof message, "error reading, i=%d, j=%d ", i, got);
            printAtCursor(machine, message);
            screen.readKey();
        }
    }
    dos.close(handle);
    state.user = user;
}

std::vector<uint8_t> encodeUserSettings(const UserSettings& user) {
    // The size is fixed, so all 33 profiles are written whatever count says. Profiles are 50 bytes
    // each: index 0 starts at 28, index 1 at 78.
    std::vector<uint8_t> bytes(USER_FILE_SIZE, 0);
    settings::writeWord(bytes, 0, static_cast<uint16_t>(user.count));
    settings::writeWord(bytes, 2, static_cast<uint16_t>(user.target));
    settings::writeWord(bytes, 4, static_cast<uint16_t>(user.source));
    for (size_t i = 0; i < settings::SELECTION_ENTRIES; ++i)
        settings::writeWord(bytes, 6 + 2 * i, static_cast<uint16_t>(user.selection[i]));
    for (size_t i = 0; i < user.profiles.size(); ++i)
        std::copy(user.profiles[i].bytes.begin(), user.profiles[i].bytes.end(),
                  bytes.begin() + USER_FILE_HEADER + i * settings::PROFILE_SIZE);
    return bytes;
}

std::vector<uint8_t> encodeSettingsImage(const SetupState& state) {
    std::vector<uint8_t> image = state.exeImage;
    if (image.size() < IMAGE_SIZE) image.resize(IMAGE_SIZE, 0);
    std::copy(state.block.begin(), state.block.end(), image.begin() + settings::QV_EXE_HEADER_SIZE);
    return image;
}

settings::ReplaceResult saveSettings(SetupState& state) {
    // The slots have to be filled before the list below is built, because encodeSettingsImage
    // copies the block as it stands at that moment.
    settings::fillProfileSlots(state.block, state.user.profiles, state.user.selection,
                               state.user.source, state.user.target);
    const settings::FileContents files[] = {
        {state.exePath, encodeSettingsImage(state)},
        {state.userPath, encodeUserSettings(state.user)},
    };
    return settings::replaceFiles(files, state.saveFault);
}

} // namespace retka::setup
