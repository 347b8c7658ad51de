// The message table: the module's box and message records by number, so that a dialog can
// be told which message to show. Numbers belong to a build: a build carries only the
// messages of its own features, and the numbers close up.
#pragma once

#include "module/frame/console.h"
#include "module/frame/message_catalogue.h"

#include <span>

RETKA_MODULE_NAMESPACE_BEGIN

using MessageNumber = uint8_t;
inline constexpr MessageNumber NO_MESSAGE = 0xFF; // the message is not in this build

// The message's number in this build: the carried entries before it, counted.
constexpr MessageNumber messageNumber(MessageId id) {
    const auto at = static_cast<size_t>(id);
    if (!carriedHere(MESSAGE_CATALOGUE[at].carried)) return NO_MESSAGE;
    MessageNumber number = 0;
    for (size_t i = 0; i < at; ++i) {
        if (carriedHere(MESSAGE_CATALOGUE[i].carried)) ++number;
    }
    return number;
}

inline constexpr size_t MESSAGE_COUNT = [] {
    size_t count = 0;
    for (const auto& entry : MESSAGE_CATALOGUE) count += carriedHere(entry.carried) ? 1 : 0;
    return count;
}();
static_assert(MESSAGE_COUNT < NO_MESSAGE);

// clang-format off
inline constexpr MessageNumber MSG_RETKA_TITLE         = messageNumber(MessageId::RetkaTitle);
inline constexpr MessageNumber MSG_RESUME_QUESTION     = messageNumber(MessageId::ResumeQuestion);
inline constexpr MessageNumber MSG_MAIN_MENU_TITLE     = messageNumber(MessageId::MainMenuTitle);
inline constexpr MessageNumber MSG_HELP_CANCEL         = messageNumber(MessageId::HelpCancel);
inline constexpr MessageNumber MSG_HELP_ACCEPT         = messageNumber(MessageId::HelpAccept);
inline constexpr MessageNumber MSG_WRITE_PROTECT_ERROR = messageNumber(MessageId::WriteProtectError);
inline constexpr MessageNumber MSG_NOT_READY_ERROR     = messageNumber(MessageId::NotReadyError);
inline constexpr MessageNumber MSG_UNABLE_TO_ACCESS_DRIVE = messageNumber(MessageId::UnableToAccessDrive);
inline constexpr MessageNumber MSG_PRESS_ENTER_TO_CONTINUE = messageNumber(MessageId::PressEnterToContinue);
inline constexpr MessageNumber MSG_PRESS_ENTER_TO_TRY_AGAIN = messageNumber(MessageId::PressEnterToTryAgain);
inline constexpr MessageNumber MSG_CTRL_X_TO_SKIP_FILE = messageNumber(MessageId::CtrlXToSkipFile);
inline constexpr MessageNumber MSG_ESC_TO_SKIP_ALL_FILES = messageNumber(MessageId::EscToSkipAllFiles);
inline constexpr MessageNumber MSG_ESC_TO_EXIT_TO_MENU = messageNumber(MessageId::EscToExitToMenu);
inline constexpr MessageNumber MSG_UNABLE_TO_ACCESS_FILE = messageNumber(MessageId::UnableToAccessFile);
inline constexpr MessageNumber MSG_UNABLE_TO_FIND_FILE = messageNumber(MessageId::UnableToFindFile);
inline constexpr MessageNumber MSG_UNABLE_TO_OPEN_FILE = messageNumber(MessageId::UnableToOpenFile);
inline constexpr MessageNumber MSG_TARGET_DISK_ACCESS_ERROR = messageNumber(MessageId::TargetDiskAccessError);
inline constexpr MessageNumber MSG_UNABLE_TO_OPEN_TARGET_FILE = messageNumber(MessageId::UnableToOpenTargetFile);
inline constexpr MessageNumber MSG_TARGET_DIRECTORY_NOT_FOUND = messageNumber(MessageId::TargetDirectoryNotFound);
inline constexpr MessageNumber MSG_UNABLE_TO_READ_SOURCE_FILE = messageNumber(MessageId::UnableToReadSourceFile);
inline constexpr MessageNumber MSG_UNABLE_TO_WRITE_TARGET_FILE = messageNumber(MessageId::UnableToWriteTargetFile);
inline constexpr MessageNumber MSG_PARENT_DIRECTORY_NOT_FOUND = messageNumber(MessageId::ParentDirectoryNotFound);
inline constexpr MessageNumber MSG_UNABLE_TO_RENAME_FILE = messageNumber(MessageId::UnableToRenameFile);
inline constexpr MessageNumber MSG_TARGET_FILE_NOT_WRITTEN = messageNumber(MessageId::TargetFileNotWritten);
inline constexpr MessageNumber MSG_ESC_TO_CLOSE_FILE_AND_TERMINATE = messageNumber(MessageId::EscToCloseFileAndTerminate);
inline constexpr MessageNumber MSG_RESUME_ON_ANOTHER_TARGET_DISK = messageNumber(MessageId::ResumeOnAnotherTargetDisk);
inline constexpr MessageNumber MSG_PRESS_CTRL_X_TO_SKIP_FILE = messageNumber(MessageId::PressCtrlXToSkipFile);
inline constexpr MessageNumber MSG_ESC_TO_SKIP_ALL_FILES_FULL_DISK = messageNumber(MessageId::EscToSkipAllFilesFullDisk);
inline constexpr MessageNumber MSG_ENTER_TO_CONTINUE_ON_NEW_DISK = messageNumber(MessageId::EnterToContinueOnNewDisk);
inline constexpr MessageNumber MSG_INSERT_NEW_DISK     = messageNumber(MessageId::InsertNewDisk);
inline constexpr MessageNumber MSG_INVALID_NUMBER      = messageNumber(MessageId::InvalidNumber);
inline constexpr MessageNumber MSG_FILE_SPEC_REQUIRED  = messageNumber(MessageId::FileSpecRequired);
inline constexpr MessageNumber MSG_DISK_ACCESS_ERROR   = messageNumber(MessageId::DiskAccessError);
// clang-format on

std::span<const ScreenText> messageTable();
// A number this build does not carry gives an empty record at (0, 0).
const ScreenText& message(MessageNumber number);
// Show record by number; a number this build does not carry shows nothing.
void showMessage(Console& console, MessageNumber number);

RETKA_MODULE_NAMESPACE_END
