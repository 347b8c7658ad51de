/*
 * Installs a recording critical-error handler for one service call, then puts back the vector that
 * saveVector() must have taken beforehand.
 */
#include "module/frame/protected_dos.h"

RETKA_MODULE_NAMESPACE_BEGIN

platform::DosError ProtectedDos::call(DosCall service) {
    // A flag left from an earlier call would turn this one's success into DOS_CRITICAL.
    record_.occurred = false;
    dos_.setCriticalErrorVector([this](const platform::CriticalError& error) {
        record_.errorCode = error.errorCode;
        record_.drive = error.drive;
        record_.occurred = true;
        return platform::CRIT_IGNORE; // back to the module without asking the user
    });
    platform::DosError result = service();
    dos_.setCriticalErrorVector(saved_);
    return record_.occurred ? DOS_CRITICAL : result;
}

RETKA_MODULE_NAMESPACE_END
