/*
 * Decides which drives, directory paths and file specifications the path dialog may use. A typed
 * text is first cut at a blank or at the field's length. For a source path the part after the last
 * backslash is then either kept as a directory or split off as a specification, and only after
 * that are both checked. The path stays a prefix of the typed text, apart from an added backslash,
 * so an error index found in it also fits the field. The drive table is built from a survey, and
 * the lookups only read it.
 */
#include "module/files/path_rules.h"
#include "module/frame/directory_probe.h"

#include <algorithm>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

constexpr size_t TYPED_TEXT_LENGTH = 64; // the path field
constexpr size_t LAST_DRIVE_COLON = 8;   // a colon from index 9 on cannot follow a drive
constexpr size_t MAX_COMPONENT = 12;
constexpr std::string_view WILDCARDS = "*?";
// Besides the control characters, what DOS refuses in a name.
constexpr std::string_view INVALID_NAME_CHARACTERS = "\"+,./:;<=>[\\]|";
constexpr size_t NO_ERROR = std::string_view::npos;

char upper(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 0x20) : ch;
}
char letterOf(uint8_t entry) {
    return static_cast<char>(entry & ~DRIVE_REMOVABLE);
}

bool invalidNameCharacter(char ch) {
    return static_cast<uint8_t>(ch) < 0x20 ||
           INVALID_NAME_CHARACTERS.find(ch) != std::string_view::npos;
}

// The rules for one directory name between two backslashes, first failing rule first.
size_t componentError(std::string_view path, size_t start, size_t end) {
    const size_t length = end - start;
    if (length == 0 || length > MAX_COMPONENT) return start;
    const std::string_view name = path.substr(start, length);
    const size_t dot = name.find('.');
    // Without a dot the ninth character is the offender: for DIRECTORY the result is start + 8.
    if (dot == std::string_view::npos)
        return length > MAX_NAME_LENGTH ? start + MAX_NAME_LENGTH : NO_ERROR;
    if (dot == 0 || dot > MAX_NAME_LENGTH) return start + MAX_NAME_LENGTH;
    const size_t secondDot = name.find('.', dot + 1);
    if (secondDot != std::string_view::npos) return start + secondDot;
    // The length from the dot on includes the dot: for A.TEXT it is 6 - 1 = 5, over the limit of
    // 4, and the dot's own index is reported.
    if (length - dot > MAX_EXTENSION_LENGTH) return start + dot;
    return NO_ERROR;
}

PathAcceptance refusedAt(size_t position) {
    PathAcceptance refused;
    refused.outcome = AcceptOutcome::Refused;
    refused.errorPosition = static_cast<int>(position);
    return refused;
}

std::string_view typedText(std::string_view typed) {
    // A search without a hit gives npos, the largest value, so the minimum then falls to the other
    // two.
    return typed.substr(0, std::min({typed.find(' '), typed.size(), TYPED_TEXT_LENGTH}));
}

} // namespace

bool DriveTable::contains(char letter) const {
    // The table's letters are compared as they stand, so they must be upper case for this to find
    // them.
    letter = upper(letter);
    return std::any_of(drives.begin(), drives.begin() + count,
                       [letter](uint8_t entry) { return letterOf(entry) == letter; });
}

DriveTable buildDriveTable(const DriveSurvey& survey) {
    DriveTable table;
    for (const DriveEntry& drive : survey.drives) {
        if (table.count == MAX_DRIVES) break;
        const bool removable = (drive.flags & DRIVE_REMOVABLE) != 0;
        table.drives[table.count] =
            static_cast<uint8_t>(drive.letter | (removable ? DRIVE_REMOVABLE : 0));
        // Fixed drives beyond the survey's slots share the last one; a slot counts only for
        // the drive whose directory it holds.
        if (!removable && drive.slot >= 0) {
            std::string directory = survey.directoryOf(drive);
            if (!directory.empty() && directory[0] == drive.letter) {
                table.directories[table.count] = std::move(directory);
            }
        }
        ++table.count;
    }
    return table;
}

std::string nextDrive(const DriveTable& table, std::string_view path) {
    if (table.count == 0) return std::string(path);
    const char letter = path.empty() ? '\0' : upper(path[0]);
    size_t at = 0;
    while (at < table.count && letterOf(table.drives[at]) != letter) ++at;
    // With drives A, C and D, a path on D gives (2 + 1) % 3 = 0 and so A; a drive that is not in
    // the table also leads to the first.
    const size_t next = at >= table.count ? 0 : (at + 1) % table.count;
    std::string result = table.directories[next];
    if (result.empty()) return std::string(1, letterOf(table.drives[next])) + ":\\";
    if (result.back() != '\\') result += '\\';
    return result;
}

size_t validatePath(std::string_view path) {
    size_t start = 0;
    const size_t colon = path.find(':');
    if (colon != std::string_view::npos) {
        if (colon > LAST_DRIVE_COLON) return 0;
        start = colon + 1;
    }
    if (path.find('\\', start) == std::string_view::npos) return path.size();
    if (path[start] != '\\') return start;

    // Wildcards are no part of a directory name, wherever they stand.
    const size_t wildcard = path.find_first_of(WILDCARDS);
    for (size_t from = start, next = path.find('\\', from + 1); next != std::string_view::npos;
         from = next, next = path.find('\\', from + 1)) {
        const size_t error = componentError(path, from + 1, next);
        // A wildcard before the failing name is reported first; without one, npos never wins the
        // minimum.
        if (error != NO_ERROR) return std::min(error, wildcard);
    }
    return wildcard != std::string_view::npos ? wildcard : path.size();
}

int splitFileSpec(std::string_view specification, std::string& name, std::string& extension) {
    const size_t dot = specification.find('.');
    if (dot == std::string_view::npos || dot == 0) {
        name.assign(specification);
        extension.clear();
    } else {
        name.assign(specification.substr(0, dot));
        extension.assign(specification.substr(dot));
        if (extension.size() > MAX_EXTENSION_LENGTH) return -1;
        // The dot is among the refused characters, so a second one fails here: A.B.C gives the
        // extension .B.C, short enough but with a dot at index 2.
        if (std::any_of(extension.begin() + 1, extension.end(), invalidNameCharacter)) return -1;
    }
    return name.size() > MAX_NAME_LENGTH ? -1 : 0;
}

PathAcceptance acceptPath(std::string_view typed, uint8_t fileSpecMode, Frame& frame) {
    const std::string text(typedText(typed));
    const size_t lastBackslash = text.rfind('\\');
    const size_t componentStart = lastBackslash == std::string::npos ? 0 : lastBackslash + 1;

    PathAcceptance accepted;
    accepted.outcome = AcceptOutcome::Accepted;
    // The typed bit is cleared first and set again only once a specification has passed, so a path
    // without one falls back to the remaining mode bits.
    accepted.fileSpecMode = static_cast<uint8_t>(fileSpecMode & ~FILESPEC_TYPED);
    accepted.path = text;
    if (text.empty() || text.back() != '\\') {
        const std::string component = text.substr(componentStart);
        bool specification = component.find_first_of(WILDCARDS) != std::string::npos;
        if (!specification) {
            switch (probeDirectory(frame, text)) {
            case DirectoryProbe::Directory: break;
            case DirectoryProbe::NotDirectory: specification = true; break;
            case DirectoryProbe::GaveUp: accepted.outcome = AcceptOutcome::GaveUp; return accepted;
            }
        }
        if (specification) {
            accepted.specification = component;
            accepted.path = text.substr(0, componentStart);
        } else {
            accepted.path += '\\';
        }
    }

    const size_t pathError = validatePath(accepted.path);
    if (pathError != accepted.path.size()) return refusedAt(pathError);
    if (accepted.hasSpecification()) {
        std::string name, extension;
        if (splitFileSpec(accepted.specification, name, extension) != 0) {
            return refusedAt(componentStart);
        }
        accepted.fileSpecMode |= FILESPEC_TYPED;
    }
    return accepted;
}

PathAcceptance acceptTargetPath(std::string_view typed) {
    PathAcceptance accepted;
    accepted.outcome = AcceptOutcome::Accepted;
    accepted.path = typedText(typed);
    // The backslash is added before the check because validatePath examines only names that one
    // closes; D:\NEW becomes D:\NEW\.
    if (accepted.path.empty() || accepted.path.back() != '\\') accepted.path += '\\';
    const size_t pathError = validatePath(accepted.path);
    if (pathError != accepted.path.size()) return refusedAt(pathError);
    return accepted;
}

RETKA_MODULE_NAMESPACE_END
