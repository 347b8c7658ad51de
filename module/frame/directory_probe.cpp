/*
 * Tests whether a path is a directory by changing into it and back, and uses that test to make the
 * missing levels of a path. The DOS calls run through protectedCall, so a critical error becomes a
 * device prompt, and Esc there surfaces as GaveUp. Paths are expected to begin with a drive letter
 * and a colon.
 */
#include "module/frame/directory_probe.h"
#include "module/frame/device_prompt.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

constexpr size_t ROOT_LENGTH = 3; // "X:\"

// DOS refuses "X:\DIR\" where it takes "X:\DIR"; the root keeps its backslash.
std::string withoutTrailingBackslash(const std::string& path) {
    // "C:\" has three characters and stays as it is; "C:\DIR\" becomes "C:\DIR".
    if (path.size() > ROOT_LENGTH && path.back() == '\\') return path.substr(0, path.size() - 1);
    return path;
}

uint8_t driveNumberOf(const std::string& path) {
    // '@' stands just before 'A', so an empty path gives 0, the default drive to INT 21h 47h,
    // while "c:\dir" gives 3.
    char letter = path.empty() ? '@' : path[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 0x20);
    return static_cast<uint8_t>(letter - 'A' + 1);
}

platform::DosError protectedCall(Frame& frame, DosCall service) {
    return callWithDevicePrompt(frame.protectedDos, frame.console, DeviceVariant::Operation,
                                service);
}

} // namespace

DirectoryProbe probeDirectory(Frame& frame, const std::string& path) {
    platform::Dos& dos = frame.dos();
    const uint8_t drive = driveNumberOf(path);
    std::string saved;
    platform::DosError error =
        protectedCall(frame, [&] { return dos.currentDirectory(drive, saved); });
    // Kept apart from NotDirectory, which would make createDirectories go on and try to make the
    // directory.
    if (error == DOS_CRITICAL) return DirectoryProbe::GaveUp;
    if (error != platform::DOS_OK) return DirectoryProbe::NotDirectory;

    const std::string target = withoutTrailingBackslash(path);
    error = protectedCall(frame, [&] { return dos.changeDirectory(target); });
    if (error == DOS_CRITICAL) return DirectoryProbe::GaveUp;
    if (error != platform::DOS_OK) return DirectoryProbe::NotDirectory;

    // DOS reports the current directory without drive and leading backslash, so both are put in
    // front; at the root, saved is empty and this is "C:\".
    const std::string back = path.substr(0, 2) + "\\" + saved;
    protectedCall(frame, [&] { return dos.changeDirectory(back); });
    return DirectoryProbe::Directory;
}

CreateOutcome createDirectories(Frame& frame, const std::string& path) {
    const std::string full = withoutTrailingBackslash(path) + "\\";
    // The search starts behind the root's backslash. "C:\A\B" becomes "C:\A\B\", which gives the
    // levels "C:\A" and "C:\A\B"; the added backslash is what ends the last one.
    for (size_t end = full.find('\\', ROOT_LENGTH); end != std::string::npos;
         end = full.find('\\', end + 1)) {
        const std::string level = full.substr(0, end);
        switch (probeDirectory(frame, level)) {
        case DirectoryProbe::Directory: continue;
        case DirectoryProbe::GaveUp: return CreateOutcome::GaveUp;
        // Leaves only the switch, to make this level below; the continue above goes on to the next
        // level.
        case DirectoryProbe::NotDirectory: break;
        }
        const platform::DosError error =
            protectedCall(frame, [&] { return frame.dos().makeDirectory(level); });
        if (error == DOS_CRITICAL) return CreateOutcome::GaveUp;
        if (error != platform::DOS_OK) return CreateOutcome::Failed;
    }
    return CreateOutcome::Created;
}

RETKA_MODULE_NAMESPACE_END
