// The converter's own texts, exactly as it writes them (trailing blanks are part of them).
#pragma once

#include <string_view>

namespace retka::dw3conv::texts {

// clang-format off
inline constexpr std::string_view INTRO_1 = "            This program will remove the KQE commands from         ";
inline constexpr std::string_view INTRO_2 = "            your DisplayWrite batch file (DW3.BAT) so that       ";
// Written apart from the two lines above, because run() puts an empty line after it.
inline constexpr std::string_view INTRO_3 = "            DisplayWrite will work with Retka.                    ";
inline constexpr std::string_view INTRO_ESCAPE = "            At any prompt, you may type Escape to exit the program ";

inline constexpr std::string_view QUESTION_1 = "            Do you keep your DisplayWrite programs on ";
inline constexpr std::string_view QUESTION_2 = "            DISKETTES, or on a FIXED disk ? ";
inline constexpr std::string_view ANSWER_D = "                 Type D for DISKETTES    ";
inline constexpr std::string_view ANSWER_F = "                 Type F for FIXED disk   ";

// halt() writes this from the prompts alone, and they all come before convert(), so the claim of
// no change holds.
inline constexpr std::string_view HALTED = "            Escape pressed -- Program halted without change to DW3.BAT";

inline constexpr std::string_view PROMPT_1 = "        *   Type in the full drive, path and filename of the ";
// The bracket opened here is closed by promptForName() after the example: "(for example,
// A:\DW3.BAT)".
inline constexpr std::string_view PROMPT_2 = "            DisplayWrite batch file  (for example,";

// Ends without a blank because promptForName() adds one, then the drive and "and".
inline constexpr std::string_view DISKETTE_1 = "            Place the DW3 Vol. 1 diskette in drive";
inline constexpr std::string_view DISKETTE_2 = "            Press ENTER when ready to continue ";

// The refused name follows, cut to 21 characters, then either NOT_FOUND on the same line or
// IS_OUTPUT_1 on the next.
inline constexpr std::string_view SORRY = "            SORRY,";
inline constexpr std::string_view NOT_FOUND = "could not be found ";
// Shown after every failed open, whatever the reason, as openBatch() does not tell one DOS error
// from another.
inline constexpr std::string_view RENAMED_1 = "            If you have renamed the DW3.BAT file, or created a new ";
inline constexpr std::string_view RENAMED_2 = "            batch file with QVDW3, the new name must be entered.   ";
// The file being read would be replaced by its own copy.
inline constexpr std::string_view IS_OUTPUT_1 = "            is the file QVDW3 writes: it cannot be converted.      ";
inline constexpr std::string_view IS_OUTPUT_2 = "            Enter the name of the DisplayWrite batch file itself.  ";

inline constexpr std::string_view OUTPUT_ERROR = "            **** error opening output file ";
// Chosen for CopyOutcome::WriteFailed alone; an output that could not be created gets
// OUTPUT_ERROR.
inline constexpr std::string_view WRITE_ERROR = "            **** error writing output file -- DWG.BAT not changed ";
inline constexpr std::string_view READ_ERROR = "            **** error reading the batch file -- DWG.BAT not changed ";

inline constexpr std::string_view DISKETTE_TITLE = "            ---  Installation for diskette-based system --- ";
inline constexpr std::string_view DISKETTE_ROOT_1 = "        *   If your DisplayWrite files are on the root directory of ";
// Enter takes DISKETTE_DEFAULT, so this text and that constant must change together.
inline constexpr std::string_view DISKETTE_ROOT_2 = "            your A drive,  press Enter                 ";
// Stands between the heading, which offers the default, and the prompt for a typed name; both
// installations use it.
inline constexpr std::string_view OR = "                                  OR";

inline constexpr std::string_view FIXED_TITLE = "            ---  Installation for fixed-disk based system  --- ";
inline constexpr std::string_view FIXED_ROOT_1 = "        *   If your fixed disk is drive C and your DisplayWrite programs";
inline constexpr std::string_view FIXED_ROOT_2 = "            are in the root directory, and you have not changed the   ";
// The three lines describe FIXED_DEFAULT: drive C, root directory, name DW3.BAT. A change to
// either needs the other.
inline constexpr std::string_view FIXED_ROOT_3 = "            name of the DW3 batch file, press Enter  ";

inline constexpr std::string_view COMPLETE = "            -- Conversion complete --";
inline constexpr std::string_view TO_USE = "            To use Retka with DisplayWrite 3 -";
inline constexpr std::string_view LOAD_1 = "                Load Retka and then load";
inline constexpr std::string_view LOAD_2 = "                DisplayWrite 3 as usual, ";
// closingMessage() completes it with the batch file's base name, so DW3.BAT gives "EXCEPT TYPE DWG
// INSTEAD OF DW3".
inline constexpr std::string_view EXCEPT = "                EXCEPT TYPE DWG INSTEAD OF";

inline constexpr std::string_view DISKETTE_EXAMPLE = "A:\\DW3.BAT";
// Differs from FIXED_DEFAULT to show a path with a directory, the case in which Enter alone is not
// enough.
inline constexpr std::string_view FIXED_EXAMPLE = "C:\\DW3\\DW3.BAT";
inline constexpr std::string_view DISKETTE_DEFAULT = "A:\\DW3.BAT";
inline constexpr std::string_view FIXED_DEFAULT = "C:\\DW3.BAT";
// Ends in the backslash, so secondCopyInRoot() can append a file name directly.
inline constexpr std::string_view ROOT = "C:\\";
// clang-format on

} // namespace retka::dw3conv::texts
