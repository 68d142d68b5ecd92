// The native build has no system message table for Windows error numbers; it knows the
// common ones so messages read the same on both builds.
#include "objects/error_objects.h"

namespace tdw {

String SystemErrorText(uint32_t code) {
    switch (code) {
        case 0: return u"The operation completed successfully.";
        case 1: return u"Incorrect function.";
        case 2: return u"The system cannot find the file specified.";
        case 3: return u"The system cannot find the path specified.";
        case 4: return u"The system cannot open the file.";
        case 5: return u"Access is denied.";
        case 6: return u"The handle is invalid.";
        case 8: return u"Not enough memory resources are available to process this command.";
        case 14: return u"Not enough memory resources are available to complete this operation.";
        case 15: return u"The system cannot find the drive specified.";
        case 32: return u"The process cannot access the file because it is being used by another process.";
        case 80: return u"The file exists.";
        case 87: return u"The parameter is incorrect.";
        case 122: return u"The data area passed to a system call is too small.";
        case 123: return u"The filename, directory name, or volume label syntax is incorrect.";
        case 145: return u"The directory is not empty.";
        case 183: return u"Cannot create a file when that file already exists.";
        case 1168: return u"Element not found.";
        case 1400: return u"Invalid window handle.";
        default: return String();
    }
}

}  // namespace tdw
