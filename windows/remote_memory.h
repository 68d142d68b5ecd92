// A buffer committed in the process that owns a window, for the control messages whose
// pointers the system does not carry across processes (list views, status bars).
#pragma once
#include <windows.h>
#include <cstddef>

namespace tdw::windows {

class RemoteBuffer {
public:
    // Opens the window's process and commits `size` bytes there; ok() tells whether both
    // worked. Everything is released by the destructor.
    RemoteBuffer(HWND owner, size_t size);
    ~RemoteBuffer();
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    bool ok() const { return base_ != nullptr; }
    // The address inside the other process.
    uintptr_t Address(size_t offset = 0) const { return uintptr_t(base_) + offset; }
    size_t size() const { return size_; }
    bool Write(size_t offset, const void* data, size_t bytes);
    bool Read(size_t offset, void* data, size_t bytes);
    // The owning process runs as 64-bit code: its structures have 8-byte pointers.
    bool Is64Bit() const { return is64_; }

private:
    HANDLE process_ = nullptr;
    void* base_ = nullptr;
    size_t size_ = 0;
    bool is64_ = false;
};

}  // namespace tdw::windows
