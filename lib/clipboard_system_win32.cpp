// The system clipboard on Windows: opening it under the #ClipboardTimeout policy (owned by
// the main window), reading text or a file list, writing Unicode text, and saving and
// restoring every format in the saved-clipboard format.
#include <windows.h>
#include <shellapi.h>
#include <cstring>

#include "app/interruption.h"
#include "app/main_window_win32.h"
#include "app/message_pump.h"
#include "exec/errors.h"
#include "exec/thread_state.h"
#include "lib/clipboard_format.h"
#include "lib/clipboard_system.h"
#include "loader/script.h"

namespace tdw::lib::clip {

namespace {

constexpr size_t kMaxPathChars = 999;  // per file of a file list
constexpr int kGiveUpMargin = 6;       // ms of the time-out that are not worth another try

bool g_isOpen = false;  // this program holds the clipboard open

// While the clipboard is held by someone else: pending messages are handled for a moment,
// but no new pseudo-thread may start, so no script code runs in between.
void WaitBeforeRetry() {
    app::SchedulerState& s = app::Scheduler();
    bool allowed = s.interruptionAllowed;
    s.interruptionAllowed = false;
    app::Pump(app::kDurationUnspecified, app::PumpMode::kReturn);
    s.interruptionAllowed = allowed;
}

// Holds the clipboard open for one operation (or joins an operation that already has it).
class OpenClipboardScope {
public:
    OpenClipboardScope() = default;
    ~OpenClipboardScope() {
        if (owner_) {
            CloseClipboard();
            g_isOpen = false;
        }
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;

    bool Open() {
        if (g_isOpen) return true;
        const int timeout = g_script.clipboardTimeout;
        const DWORD start = GetTickCount();
        while (!OpenClipboard(app::MainWindow())) {
            if (timeout == 0) return false;
            if (timeout > 0 && int64_t(timeout) - int64_t(GetTickCount() - start) < kGiveUpMargin) return false;
            WaitBeforeRetry();
        }
        g_isOpen = owner_ = true;
        return true;
    }

private:
    bool owner_ = false;
};

// A locked global memory block, unlocked on every path.
class LockedBlock {
public:
    explicit LockedBlock(HANDLE h) : h_(h), p_(h ? GlobalLock(h) : nullptr) {}
    ~LockedBlock() {
        if (p_) GlobalUnlock(h_);
    }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;
    void* get() const { return p_; }
    size_t size() const { return p_ ? GlobalSize(h_) : 0; }

private:
    HANDLE h_;
    void* p_;
};

ExecResult Fail(StringView message) { return ThrowError(ErrorClass::Error, message); }

// Movable memory holding a copy of `size` bytes (zero-filled up to `alloc`), or null after
// raising the error.
HGLOBAL CopyToGlobal(const void* data, size_t size, size_t alloc, ExecResult& error) {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, alloc);
    if (!mem) {
        error = ThrowError(ErrorClass::MemoryError, u"Out of memory.");
        return nullptr;
    }
    void* p = GlobalLock(mem);
    if (!p) {
        GlobalFree(mem);
        error = Fail(u"An internal function call failed.");
        return nullptr;
    }
    if (size) std::memcpy(p, data, size);
    GlobalUnlock(mem);
    return mem;
}

String FileList(HDROP drop) {
    String out;
    UINT n = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    wchar_t path[kMaxPathChars + 1];
    for (UINT i = 0; i < n; ++i) {
        UINT len = DragQueryFileW(drop, i, path, UINT(kMaxPathChars + 1));
        if (i) out += u"\r\n";
        out.append(reinterpret_cast<const char16_t*>(path), len);
    }
    return out;
}

}  // namespace

ExecResult ReadText(String& out, StringView) {
    out.clear();
    bool unicode = IsClipboardFormatAvailable(CF_UNICODETEXT);
    if (!unicode && !IsClipboardFormatAvailable(CF_HDROP)) return ExecResult::Ok;
    OpenClipboardScope scope;
    if (!scope.Open()) return Fail(u"Can't open clipboard for reading.");
    HANDLE h = GetClipboardData(unicode ? CF_UNICODETEXT : CF_HDROP);
    if (!h) return ExecResult::Ok;  // gone between the check and the open
    LockedBlock block(h);
    if (!block.get()) return Fail(u"GlobalLock");
    if (!unicode) {
        out = FileList(static_cast<HDROP>(h));
        return ExecResult::Ok;
    }
    // The text ends at its terminator, or at the end of the block if it has none.
    const auto* text = static_cast<const char16_t*>(block.get());
    size_t max = block.size() / sizeof(char16_t), n = 0;
    while (n < max && text[n]) ++n;
    out.assign(text, n);
    return ExecResult::Ok;
}

ExecResult WriteText(StringView text, StringView) {
    ExecResult error = ExecResult::Ok;
    HGLOBAL mem = CopyToGlobal(text.data(), text.size() * sizeof(char16_t), (text.size() + 1) * sizeof(char16_t), error);
    if (!mem) return error;
    OpenClipboardScope scope;
    if (!scope.Open()) {
        GlobalFree(mem);
        return Fail(u"Can't open clipboard for writing.");
    }
    if (!EmptyClipboard()) {
        GlobalFree(mem);
        return Fail(u"EmptyClipboard");
    }
    if (text.empty()) {
        GlobalFree(mem);
        return ExecResult::Ok;
    }
    if (!SetClipboardData(CF_UNICODETEXT, mem)) {
        GlobalFree(mem);  // still ours: the clipboard did not take it
        return Fail(u"SetClipboardData");
    }
    return ExecResult::Ok;
}

ExecResult SaveAll(std::vector<uint8_t>& out, StringView) {
    out.clear();
    OpenClipboardScope scope;
    if (!scope.Open()) {
        // A thread that is already handling an error gets no second one.
        if (CurrentThread().hasException) return ExecResult::Ok;
        return Fail(u"Can't open clipboard for reading.");
    }
    SavedClipboardWriter writer;
    bool dibSeen = false;
    for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format)) {
        String name;
        if (format >= 0xC000) {
            wchar_t buf[256];
            int n = GetClipboardFormatNameW(format, buf, 256);
            name.assign(reinterpret_cast<const char16_t*>(buf), size_t(n > 0 ? n : 0));
        }
        SaveAction action = ActionForFormat(format, name, dibSeen);
        if (action == SaveAction::Skip) continue;
        if (action == SaveAction::Empty) {
            writer.Add(format, nullptr, 0);
            continue;
        }
        LockedBlock block(GetClipboardData(format));
        if (!block.get()) continue;  // not a memory block, or not lockable
        writer.Add(format, block.get(), uint32_t(block.size()));
    }
    if (!writer.empty()) out = writer.Finish();
    return ExecResult::Ok;
}

ExecResult RestoreAll(const uint8_t* data, size_t size, StringView) {
    OpenClipboardScope scope;
    if (!scope.Open()) return Fail(u"Can't open clipboard for writing.");
    EmptyClipboard();
    SavedClipboardReader reader(data, size);
    SavedRecord rec;
    while (reader.Next(rec)) {
        ExecResult error = ExecResult::Ok;
        HGLOBAL mem = CopyToGlobal(rec.data, rec.size, rec.size ? rec.size : 1, error);
        if (!mem) return error;
        if (!SetClipboardData(rec.format, mem)) GlobalFree(mem);
    }
    return ExecResult::Ok;
}

}  // namespace tdw::lib::clip
