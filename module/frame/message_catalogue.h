// Every message and box text of the module that is reachable by number, with its position
// and the feature that carries it. A build takes the entries of the features it has; the
// numbers of the rest close up (messages.h).
#pragma once

#include "module/frame/screen_text.h"

#include <cstddef>

RETKA_MODULE_NAMESPACE_BEGIN

// Which builds carry a message: those with the feature that shows it.
enum class Carried : uint8_t { Always, WithExport, WithUtilities };

constexpr bool carriedHere(Carried carried) {
    switch (carried) {
    case Carried::Always: return true;
    case Carried::WithExport: return HAS_EXPORT;
    case Carried::WithUtilities: return HAS_UTILITIES;
    }
    return false;
}

enum class MessageId : uint8_t {
    RetkaTitle,
    ResumeQuestion,
    MainMenuTitle,
    HelpCancel,
    HelpAccept,
    // device prompts
    WriteProtectError,
    NotReadyError,
    UnableToAccessDrive,
    // the lines of the prompt key sets
    PressEnterToContinue,
    PressEnterToTryAgain,
    CtrlXToSkipFile,
    EscToSkipAllFiles,
    EscToExitToMenu,
    // file prompts
    UnableToAccessFile,
    UnableToFindFile,
    UnableToOpenFile,
    TargetDiskAccessError,
    UnableToOpenTargetFile,
    TargetDirectoryNotFound,
    UnableToReadSourceFile,
    UnableToWriteTargetFile,
    ParentDirectoryNotFound,
    UnableToRenameFile,
    TargetFileNotWritten,
    // the full target disk
    EscToCloseFileAndTerminate,
    ResumeOnAnotherTargetDisk,
    PressCtrlXToSkipFile,
    EscToSkipAllFilesFullDisk,
    EnterToContinueOnNewDisk,
    InsertNewDisk,
    // dialogs
    InvalidNumber,
    FileSpecRequired,
    DiskAccessError,
    Count,
};

struct MessageEntry {
    MessageId id;
    Carried carried;
    ScreenText record;
};

// Deletion and renaming are utilities; the target files of the prompts are written by export
// or by the utilities; a new disk is asked for by the utilities only.
// clang-format off
inline constexpr MessageEntry MESSAGE_CATALOGUE[] = {
    {MessageId::RetkaTitle,            Carried::Always,        { 5, 37, " Retka "}},
    {MessageId::ResumeQuestion,        Carried::Always,        { 6, 24, "Resume Previous Function (Y/N)?:"}},
    {MessageId::MainMenuTitle,         Carried::Always,        { 0, 27, " Retka Main Menu "}},
    {MessageId::HelpCancel,            Carried::Always,        {19,  2, "Esc  : Cancel"}},
    {MessageId::HelpAccept,            Carried::Always,        {20,  2, "Enter: Accept"}},

    {MessageId::WriteProtectError,     Carried::Always,        {10,  8, "Write protect error- Drive  - Please correct."}},
    {MessageId::NotReadyError,         Carried::Always,        {10,  8, "    Not ready error- Drive  - Please correct."}},
    {MessageId::UnableToAccessDrive,   Carried::Always,        {10,  8, "    Unable to access Drive  ."}},

    {MessageId::PressEnterToContinue,  Carried::Always,        {12, 12, "Press <Enter> to continue"}},
    {MessageId::PressEnterToTryAgain,  Carried::Always,        {12, 12, "Press <Enter> to try again"}},
    {MessageId::CtrlXToSkipFile,       Carried::Always,        {13, 18, "<Ctrl-X> to skip file"}},
    {MessageId::EscToSkipAllFiles,     Carried::Always,        {14, 18, "<Esc> to skip all remaining files"}},
    {MessageId::EscToExitToMenu,       Carried::Always,        {13, 18, "<Esc> to exit to menu"}},

    {MessageId::UnableToAccessFile,    Carried::WithUtilities, {10, 10, "Unable to access file.  Check disk."}},
    {MessageId::UnableToFindFile,      Carried::Always,        {10, 10, "Unable to find file.  Replace correct disk."}},
    {MessageId::UnableToOpenFile,      Carried::Always,        {10, 10, "Unable to open file.  Check disk."}},
    {MessageId::TargetDiskAccessError, Carried::WithExport,    {10, 10, "Target disk access error.  Check disk."}},
    {MessageId::UnableToOpenTargetFile,Carried::WithExport,    {10, 10, "Unable to open target file.  Check disk."}},
    {MessageId::TargetDirectoryNotFound, Carried::WithExport,  {10, 10, "Target directory not found.  Replace correct disk."}},
    {MessageId::UnableToReadSourceFile,Carried::Always,        {10, 10, "Unable to read source file.  Check disk."}},
    {MessageId::UnableToWriteTargetFile, Carried::WithExport,  {10, 10, "Unable to write target file.  Check disk."}},
    {MessageId::ParentDirectoryNotFound, Carried::Always,      {10, 10, "Parent directory not found.  Replace correct disk."}},
    {MessageId::UnableToRenameFile,    Carried::WithUtilities, {10, 10, "Unable to rename file.  Check disk."}},
    {MessageId::TargetFileNotWritten,  Carried::WithExport,    {10, 10, "Target file not written.  Possible full disk."}},

    {MessageId::EscToCloseFileAndTerminate, Carried::WithExport, {12, 12, "Press <Esc> to close file and terminate."}},
    {MessageId::ResumeOnAnotherTargetDisk,  Carried::WithExport, {14, 12, "Resume Retka using another target disk."}},
    {MessageId::PressCtrlXToSkipFile,       Carried::WithExport, {12, 12, "Press <Ctrl-X> to skip file"}},
    {MessageId::EscToSkipAllFilesFullDisk,  Carried::WithExport, {13, 18, "<Esc> to skip all remaining files"}},
    {MessageId::EnterToContinueOnNewDisk,   Carried::WithUtilities, {14, 18, "<Enter> to continue on a new disk"}},
    {MessageId::InsertNewDisk,              Carried::WithUtilities, {12, 13, "Insert a new disk.  Press any key when ready."}},

    // Shown at the message position the numeric entry is given, not at its own.
    {MessageId::InvalidNumber,         Carried::Always,        { 0,  0, "Invalid number! Try Again."}},
    {MessageId::FileSpecRequired,      Carried::Always,        {13,  2, "File spec required!"}},
    {MessageId::DiskAccessError,       Carried::Always,        {13,  2, "Disk Access Error!"}},
};
// clang-format on
static_assert(std::size(MESSAGE_CATALOGUE) == static_cast<size_t>(MessageId::Count));
static_assert(
    [] {
        for (size_t i = 0; i < std::size(MESSAGE_CATALOGUE); ++i) {
            if (static_cast<size_t>(MESSAGE_CATALOGUE[i].id) != i) return false;
        }
        return true;
    }(),
    "the catalogue is in the order of MessageId");

RETKA_MODULE_NAMESPACE_END
