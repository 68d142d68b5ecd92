// The parts of FileHandle that do not touch the system: ownership moves with the object.
#include "platform/fs_file.h"

namespace tdw::platform {

FileHandle::FileHandle(FileHandle&& o) noexcept : handle_(o.handle_), owned_(o.owned_), lastError_(o.lastError_) {
    o.handle_ = kInvalidNativeHandle;
    o.owned_ = false;
}

FileHandle& FileHandle::operator=(FileHandle&& o) noexcept {
    if (this != &o) {
        Close();
        handle_ = o.handle_;
        owned_ = o.owned_;
        lastError_ = o.lastError_;
        o.handle_ = kInvalidNativeHandle;
        o.owned_ = false;
    }
    return *this;
}

FileHandle::~FileHandle() { Close(); }

}  // namespace tdw::platform
