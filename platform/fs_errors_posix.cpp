// Error codes of the native build: errno values mapped to the Windows numbering.
#include <cerrno>
#include <string>
#include <sys/stat.h>
#include "lib/text_codec.h"
#include "platform/fs_errors.h"
#include "platform/fs_native_path.h"

namespace tdw::platform {

namespace {
thread_local uint32_t t_lastError = 0;

}  // namespace

uint32_t LastSystemError() { return t_lastError; }
void SetLastSystemError(uint32_t code) { t_lastError = code; }

uint32_t ErrnoToSystemError(int err) {
    switch (err) {
    case 0: return kErrorSuccess;
    case ENOENT: return kErrorFileNotFound;
    case ENOTDIR: return kErrorPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR: return kErrorAccessDenied;
    case EMFILE:
    case ENFILE: return kErrorTooManyOpenFiles;
    case EBADF: return kErrorInvalidHandle;
    case ENOMEM: return kErrorNotEnoughMemory;
    case EXDEV: return kErrorNotSameDevice;
    case EROFS: return kErrorWriteProtect;
    case EBUSY:
    case ETXTBSY: return kErrorSharingViolation;
    case EEXIST: return kErrorAlreadyExists;
    case EINVAL: return kErrorInvalidParameter;
    case EPIPE: return kErrorBrokenPipe;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kErrorDiskFull;
    case ENAMETOOLONG: return kErrorFilenameExcedRange;
    case ESPIPE: return kErrorSeekOnDevice;
    case ENOTEMPTY: return kErrorDirNotEmpty;
    case ENOTSUP: return kErrorNotSupported;
    case EIO: return kErrorIoDevice;
    default: return kErrorGenFailure;
    }
}

uint32_t NotFoundError(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return kErrorFileNotFound;
    struct stat st;
    std::string dir = path.substr(0, slash);
    if (stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return kErrorFileNotFound;
    return kErrorPathNotFound;
}

std::string NativePath(StringView path) {
    std::string out;
    codec::EncodeUtf8(path, out);
    for (char& c : out) {
        if (c == '\\') c = '/';
    }
    return out;
}

String FromNativeName(const char* name, size_t size) {
    String out;
    codec::AppendDecoded(codec::kCodePageUtf8, reinterpret_cast<const uint8_t*>(name), size, out);
    return out;
}

}  // namespace tdw::platform
