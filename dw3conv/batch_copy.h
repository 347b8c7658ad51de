// Copying the opened batch file into DWG.BAT without its KQE lines. The copy is written under
// a temporary name beside DWG.BAT and renamed into place only when it is complete, so a
// failure leaves any DWG.BAT there as it was.
#pragma once

#include "platform/dos.h"

#include <cstdint>
#include <string>

namespace retka::dw3conv {

enum class CopyOutcome {
    Done,
    CannotCreateOutput, // DWG.BAT cannot be made (or replaced) there
    ReadFailed,
    WriteFailed, // the disk took less than was written, or the copy could not be put in place
};

CopyOutcome copyWithoutKqe(platform::Dos& dos, uint16_t batchHandle, const std::string& outputName);

// The batch file and the output are one file on the disk (DWG.BAT itself, or a link to it):
// converting it would replace the file being read.
bool isOutputFile(const platform::Dos& dos, const std::string& batchName,
                  const std::string& outputName);

} // namespace retka::dw3conv
