#include "windows/remote_memory.h"

namespace tdw::windows {

namespace {
using Wow64Query = BOOL(WINAPI*)(HANDLE, PBOOL);

bool RunsUnderWow64(HANDLE process) {
    static Wow64Query query = reinterpret_cast<Wow64Query>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "IsWow64Process")));
    BOOL wow = FALSE;
    return query && query(process, &wow) && wow;
}
}  // namespace

RemoteBuffer::RemoteBuffer(HWND owner, size_t size) : size_(size) {
    DWORD pid = 0;
    GetWindowThreadProcessId(owner, &pid);
    if (!pid) return;
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION, FALSE, pid);
    if (!process_) process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process_) return;
    // This program is 32-bit: on a 64-bit system it runs under WOW64, and a process that
    // does not is a 64-bit one.
    is64_ = RunsUnderWow64(GetCurrentProcess()) && !RunsUnderWow64(process_);
    base_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

RemoteBuffer::~RemoteBuffer() {
    if (base_) VirtualFreeEx(process_, base_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
}

bool RemoteBuffer::Write(size_t offset, const void* data, size_t bytes) {
    if (!base_ || offset + bytes > size_) return false;
    SIZE_T done = 0;
    return WriteProcessMemory(process_, static_cast<char*>(base_) + offset, data, bytes, &done) && done == bytes;
}

bool RemoteBuffer::Read(size_t offset, void* data, size_t bytes) {
    if (!base_ || offset + bytes > size_) return false;
    SIZE_T done = 0;
    return ReadProcessMemory(process_, static_cast<char*>(base_) + offset, data, bytes, &done) && done == bytes;
}

}  // namespace tdw::windows
