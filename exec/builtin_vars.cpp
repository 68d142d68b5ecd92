// The built-in variable table and the getters and setters of the portable variables.
#include "exec/builtin_vars.h"
#include "lib/loop_files.h"
#include "lib/loop_read.h"
#include "lib/loop_reg.h"

#include "app/app_hooks.h"
#include "exec/core_reset.h"
#include "exec/errors.h"
#include "exec/number_text.h"
#include "exec/text_compare.h"
#include "exec/thread_state.h"
#include "exec/builtin_vars_system.h"
#include "loader/func_def.h"
#include "loader/line.h"
#include "loader/script.h"
#include "objects/value_util.h"
#include "platform/clock.h"
#include "lib/text_codec.h"
#include "platform/files.h"

namespace tdw {

namespace {

ThreadSettings& S() { return CurrentThread().settings; }

void SetInt(ResultToken& r, int64_t v) { r.value = Value(v); }
void SetText(ResultToken& r, StringView s) { r.value = Value(s); }

ExecResult InvalidValue(const Value& v) { return ThrowInvalidValue(v); }

// Integer setting with an optional range.
template <int* (*Field)(), int Min, int Max>
void IntSetting(ResultToken& r, StringView, const Value& v) {
    int64_t n = ValueToInteger(v);
    if (n < Min || n > Max) {
        r.result = InvalidValue(v);
        return;
    }
    *Field() = int(n);
}

int* KeyDelay() { return &S().keyDelay; }
int* KeyDuration() { return &S().keyDuration; }
int* KeyDelayPlay() { return &S().keyDelayPlay; }
int* KeyDurationPlay() { return &S().keyDurationPlay; }
int* MouseDelay() { return &S().mouseDelay; }
int* MouseDelayPlay() { return &S().mouseDelayPlay; }
int* WinDelay() { return &S().winDelay; }
int* ControlDelay() { return &S().controlDelay; }
int* MouseSpeed() { return &S().defaultMouseSpeed; }
int* SendLevel() { return &S().sendLevel; }

template <int* (*Field)()>
void IntGetter(ResultToken& r, StringView) {
    SetInt(r, *Field());
}

constexpr int kIntMin = -2147483647 - 1, kIntMax = 2147483647;

const char16_t* const kCoordWords[] = {u"Client", u"Window", u"Screen"};

int CoordIndex(StringView name) {
    // Caret, Menu, Mouse, Pixel, ToolTip in both languages.
    static const char* const en[] = {"Caret", "Menu", "Mouse", "Pixel", "ToolTip"};
    static const char16_t* const zh[] = {u"内_光标坐标模式", u"内_菜单坐标模式", u"内_鼠标坐标模式", u"内_像素坐标模式",
                                         u"内_提示坐标模式"};
    for (int i = 0; i < 5; ++i) {
        if (name == StringView(zh[i])) return i;
        if (name.size() > 11 && EqualsNoCase(name.substr(11), en[i])) return i;
    }
    return 2;
}

void GetCoordMode(ResultToken& r, StringView name) { SetText(r, kCoordWords[S().coordMode[CoordIndex(name)]]); }
void SetCoordMode(ResultToken& r, StringView name, const Value& v) {
    String t = ValueText(v);
    for (int i = 0; i < 3; ++i)
        if (EqualsNoCase(t, StringView(kCoordWords[i]))) {
            S().coordMode[CoordIndex(name)] = i;
            return;
        }
    r.result = InvalidValue(v);
}

void GetSendMode(ResultToken& r, StringView) {
    static const char16_t* const kModes[] = {u"Event", u"Input", u"Play", u"InputThenPlay"};
    SetText(r, kModes[S().sendMode & 3]);
}
void SetSendMode(ResultToken& r, StringView, const Value& v) {
    static const char* const kModes[] = {"Event", "Input", "Play", "InputThenPlay"};
    String t = ValueText(v);
    for (int i = 0; i < 4; ++i)
        if (EqualsNoCase(t, kModes[i])) {
            S().sendMode = i;
            return;
        }
    r.result = InvalidValue(v);
}

template <bool ThreadSettings::*Field>
void BoolGetter(ResultToken& r, StringView) {
    SetInt(r, S().*Field ? 1 : 0);
}
template <bool ThreadSettings::*Field>
void BoolSetter(ResultToken&, StringView, const Value& v) {
    S().*Field = ValueTruth(v);
}

void GetTitleMatchMode(ResultToken& r, StringView) {
    if (S().titleMatchMode == 4) SetText(r, u"RegEx");
    else SetInt(r, S().titleMatchMode);
}
void GetTitleMatchSpeed(ResultToken& r, StringView) { SetText(r, S().titleMatchFast ? u"Fast" : u"Slow"); }
void SetTitleMatch(ResultToken& r, StringView, const Value& v) {
    String t = ValueText(v);
    if (t == u"1" || t == u"2" || t == u"3") S().titleMatchMode = t[0] - u'0';
    else if (EqualsNoCase(t, "RegEx") || t == u"正则") S().titleMatchMode = 4;
    else if (EqualsNoCase(t, "Fast") || t == u"快") S().titleMatchFast = true;
    else if (EqualsNoCase(t, "Slow") || t == u"慢") S().titleMatchFast = false;
    else r.result = InvalidValue(v);
}

void GetRegView(ResultToken& r, StringView) {
    if (S().regView == 0) SetText(r, u"Default");
    else SetInt(r, S().regView);
}
void SetRegView(ResultToken& r, StringView, const Value& v) {
    String t = ValueText(v);
    if (EqualsNoCase(t, "Default")) S().regView = 0;
    else if (t == u"32") S().regView = 32;
    else if (t == u"64") S().regView = 64;
    else r.result = InvalidValue(v);
}

void GetIsCritical(ResultToken& r, StringView) { SetInt(r, S().isCritical ? S().messageCheckInterval : 0); }

void GetFileEncoding(ResultToken& r, StringView) {
    FileEncoding e = S().fileEncoding;
    if (e.codePage == codec::kCodePageUtf8) SetText(r, e.bom ? u"UTF-8" : u"UTF-8-RAW");
    else if (e.codePage == codec::kCodePageUtf16) SetText(r, e.bom ? u"UTF-16" : u"UTF-16-RAW");
    else SetInt(r, e.codePage);
}
void SetFileEncoding(ResultToken& r, StringView, const Value& v) {
    String t = ValueText(v);
    FileEncoding e;
    if (t.empty()) e = FileEncoding{};
    else if (!ParseEncodingName(t, e, true)) {
        r.result = InvalidValue(v);
        return;
    }
    S().fileEncoding = e;
}

int64_t g_hotkeyInterval = 2000, g_modifierTimeout = 50, g_maxHotkeys = 70;
void SetNumberNonNegative(int64_t& field, ResultToken& r, const Value& v, int64_t min) {
    Value n;
    if (!ValueToNumber(v, n)) {
        r.result = ThrowTypeError(u"Number", v);
        return;
    }
    int64_t x = ValueToInteger(n);
    if (x < min) {
        r.result = InvalidValue(v);
        return;
    }
    field = x;
}
void GetHotkeyInterval(ResultToken& r, StringView) { SetInt(r, g_hotkeyInterval); }
void SetHotkeyInterval(ResultToken& r, StringView, const Value& v) { SetNumberNonNegative(g_hotkeyInterval, r, v, 0); }
void GetModifierTimeout(ResultToken& r, StringView) { SetInt(r, g_modifierTimeout); }
void SetModifierTimeout(ResultToken& r, StringView, const Value& v) {
    SetNumberNonNegative(g_modifierTimeout, r, v, INT64_MIN);
}
void GetMaxHotkeys(ResultToken& r, StringView) { SetInt(r, g_maxHotkeys); }
void SetMaxHotkeys(ResultToken& r, StringView, const Value& v) { SetNumberNonNegative(g_maxHotkeys, r, v, 1); }

void GetIndex(ResultToken& r, StringView) { SetInt(r, CurrentThread().loop.index); }
void SetIndex(ResultToken&, StringView, const Value& v) { CurrentThread().loop.index = ValueToInteger(v); }
void GetLoopField(ResultToken& r, StringView) { SetText(r, CurrentThread().loop.field); }
// Loop Files / Loop Read / Loop Reg variables: empty outside a loop of their kind.
template <String (FileLoop::*Fn)() const>
void FileText(ResultToken& r, StringView) {
    FileLoop* f = CurrentThread().loop.file;
    SetText(r, f ? (f->*Fn)() : String());
}
void GetLoopFileName(ResultToken& r, StringView) { FileLoop* f = CurrentThread().loop.file; SetText(r, f ? f->Name() : StringView()); }
void GetLoopFileShortName(ResultToken& r, StringView) { FileLoop* f = CurrentThread().loop.file; SetText(r, f ? f->ShortName() : StringView()); }
template <int64_t (FileLoop::*Fn)() const>
void FileNumber(ResultToken& r, StringView) {
    FileLoop* f = CurrentThread().loop.file;
    if (f) SetInt(r, (f->*Fn)()); else SetText(r, StringView());
}
void GetLoopReadLine(ResultToken& r, StringView) { ReadLoop* l = CurrentThread().loop.read; SetText(r, l ? l->Line() : StringView()); }
void GetLoopRegName(ResultToken& r, StringView) { RegLoop* g = CurrentThread().loop.reg; SetText(r, g ? g->Name() : StringView()); }
template <String (RegLoop::*Fn)() const>
void RegText(ResultToken& r, StringView) { RegLoop* g = CurrentThread().loop.reg; SetText(r, g ? (g->*Fn)() : String()); }

void GetEventInfo(ResultToken& r, StringView) { SetInt(r, CurrentThread().eventInfo); }
void SetEventInfo(ResultToken&, StringView, const Value& v) { CurrentThread().eventInfo = ValueToInteger(v); }
void GetLastError(ResultToken& r, StringView) { SetInt(r, CurrentThread().lastError); }
void SetLastError(ResultToken&, StringView, const Value& v) { CurrentThread().lastError = uint32_t(ValueToInteger(v)); }
void GetListLines(ResultToken& r, StringView) { SetInt(r, S().listLines ? 1 : 0); }
void SetListLines(ResultToken&, StringView, const Value& v) { S().listLines = ValueTruth(v); }

String g_scriptNameOverride;
bool g_scriptNameSet = false;
void GetScriptName(ResultToken& r, StringView) { SetText(r, g_scriptNameSet ? g_scriptNameOverride : g_script.name); }
void SetScriptName(ResultToken&, StringView, const Value& v) {
    g_scriptNameOverride = ValueText(v);
    g_scriptNameSet = true;
}
void GetScriptDir(ResultToken& r, StringView) { SetText(r, g_script.directory); }
void GetScriptFullPath(ResultToken& r, StringView) { SetText(r, g_script.fullPath); }
void GetInitialWorkingDir(ResultToken& r, StringView) { SetText(r, g_script.initialWorkingDir); }
void GetWorkingDir(ResultToken& r, StringView) { SetText(r, platform::GetCurrentDir()); }
void SetWorkingDir(ResultToken& r, StringView, const Value& v) {
    uint32_t err;
    if (!platform::SetCurrentDir(ValueText(v), err)) {
        CurrentThread().lastError = err;
        r.result = ThrowError(ErrorClass::OSError, IntegerToString(err));
    }
}
void GetLineNumber(ResultToken& r, StringView) { SetInt(r, CurrentLineNumber()); }
void GetLineFile(ResultToken& r, StringView) { SetText(r, g_script.fullPath); }
void GetThisFunc(ResultToken& r, StringView) { SetText(r, CurrentFunctionName()); }
void GetEmpty(ResultToken& r, StringView) { SetText(r, u""); }
void GetOne(ResultToken& r, StringView) { SetInt(r, 1); }
void GetPtrSize(ResultToken& r, StringView) { SetInt(r, 4); }
void GetVersion(ResultToken& r, StringView) { SetText(r, u"2.0-alpha"); }
void GetSpace(ResultToken& r, StringView) { SetText(r, u" "); }
void GetTab(ResultToken& r, StringView) { SetText(r, u"\t"); }
void GetTickCount(ResultToken& r, StringView) { SetInt(r, int64_t(platform::TickCount())); }

void GetAllowMainWindow(ResultToken& r, StringView) { SetInt(r, app::AllowMainWindow() ? 1 : 0); }
void SetAllowMainWindow(ResultToken&, StringView, const Value& v) { app::SetAllowMainWindow(ValueTruth(v)); }
void GetIsPaused(ResultToken& r, StringView) { SetInt(r, app::UnderlyingThreadPaused() ? 1 : 0); }
void GetIsSuspended(ResultToken& r, StringView) { SetInt(r, app::HotkeysSuspended() ? 1 : 0); }
void GetScriptHwnd(ResultToken& r, StringView) { SetInt(r, int64_t(app::MainWindowHandle())); }

// Date and time parts: one snapshot is used for 50 ms so parts read together agree.
platform::CalendarTime Now() {
    static platform::CalendarTime cached;
    static uint64_t at = 0;
    uint64_t t = platform::TickCount();
    if (at == 0 || t - at >= 50) {
        cached = platform::LocalTime();
        at = t;
    }
    return cached;
}

String Pad(int64_t v, int width) {
    String s = IntegerToString(v);
    while (int(s.size()) < width) s.insert(s.begin(), u'0');
    return s;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int YearDay(const platform::CalendarTime& c) {
    static const int kCum[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    return kCum[c.month - 1] + c.day + (c.month > 2 && IsLeap(c.year) ? 1 : 0);
}
String Stamp(const platform::CalendarTime& c) {
    return Pad(c.year, 4) + Pad(c.month, 2) + Pad(c.day, 2) + Pad(c.hour, 2) + Pad(c.minute, 2) + Pad(c.second, 2);
}
void GetNow(ResultToken& r, StringView) { SetText(r, Stamp(Now())); }
void GetNowUtc(ResultToken& r, StringView) {
    // The same 50 ms snapshot rule as the local time, so both names read together agree.
    static platform::CalendarTime cached;
    static uint64_t at = 0;
    uint64_t t = platform::TickCount();
    if (at == 0 || t - at >= 50) {
        cached = platform::UtcTime();
        at = t;
    }
    SetText(r, Stamp(cached));
}
void GetYear(ResultToken& r, StringView) { SetText(r, IntegerToString(Now().year)); }
void GetMonth(ResultToken& r, StringView) { SetText(r, Pad(Now().month, 2)); }
void GetDay(ResultToken& r, StringView) { SetText(r, Pad(Now().day, 2)); }
void GetHour(ResultToken& r, StringView) { SetText(r, Pad(Now().hour, 2)); }
void GetMin(ResultToken& r, StringView) { SetText(r, Pad(Now().minute, 2)); }
void GetSec(ResultToken& r, StringView) { SetText(r, Pad(Now().second, 2)); }
void GetMSec(ResultToken& r, StringView) { SetText(r, Pad(platform::LocalTime().millisecond, 3)); }
void GetWDay(ResultToken& r, StringView) { SetText(r, IntegerToString(Now().weekday + 1)); }
void GetYDay(ResultToken& r, StringView) { SetText(r, IntegerToString(YearDay(Now()))); }
void GetYWeek(ResultToken& r, StringView) {
    // ISO week: the week with the year's first Thursday is week 1.
    platform::CalendarTime c = Now();
    int yday = YearDay(c) - 1;
    int wday = (c.weekday + 6) % 7;  // Monday = 0
    int week = (yday - wday + 10) / 7;
    int year = c.year;
    if (week < 1) {
        year -= 1;
        int prevDays = IsLeap(year) ? 366 : 365;
        week = (yday + prevDays - wday + 10) / 7;
    } else if (week == 53) {
        int days = IsLeap(year) ? 366 : 365;
        if (yday - wday + 3 >= days) {
            week = 1;
            year += 1;
        }
    }
    SetText(r, Pad(year, 4) + Pad(week, 2));
}

// Variables that need the operating system (shell folders, screen, user names...).
void GetSystem(ResultToken& r, StringView name) { SystemBuiltInVar(r, name); }

BuiltInVarRow kRows[] = {
    {u"AllowMainWindow", GetAllowMainWindow, SetAllowMainWindow},
    {u"AppData", GetSystem, nullptr},
    {u"AppDataCommon", GetSystem, nullptr},
    {u"Clipboard", GetSystem, nullptr},
    {u"ComputerName", GetSystem, nullptr},
    {u"ComSpec", GetSystem, nullptr},
    {u"ControlDelay", IntGetter<ControlDelay>, IntSetting<ControlDelay, kIntMin, kIntMax>},
    {u"CoordModeCaret", GetCoordMode, SetCoordMode},
    {u"CoordModeMenu", GetCoordMode, SetCoordMode},
    {u"CoordModeMouse", GetCoordMode, SetCoordMode},
    {u"CoordModePixel", GetCoordMode, SetCoordMode},
    {u"CoordModeToolTip", GetCoordMode, SetCoordMode},
    {u"Cursor", GetSystem, nullptr},
    {u"DD", GetDay, nullptr},
    {u"DDD", GetSystem, nullptr},
    {u"DDDD", GetSystem, nullptr},
    {u"DefaultMouseSpeed", IntGetter<MouseSpeed>, IntSetting<MouseSpeed, 0, 100>},
    {u"Desktop", GetSystem, nullptr},
    {u"DesktopCommon", GetSystem, nullptr},
    {u"DetectHiddenText", BoolGetter<&ThreadSettings::detectHiddenText>, BoolSetter<&ThreadSettings::detectHiddenText>},
    {u"DetectHiddenWindows", BoolGetter<&ThreadSettings::detectHiddenWindows>,
     BoolSetter<&ThreadSettings::detectHiddenWindows>},
    {u"EndChar", GetEmpty, nullptr},
    {u"EventInfo", GetEventInfo, SetEventInfo},
    {u"FileEncoding", GetFileEncoding, SetFileEncoding},
    {u"HotkeyInterval", GetHotkeyInterval, SetHotkeyInterval},
    {u"HotkeyModifierTimeout", GetModifierTimeout, SetModifierTimeout},
    {u"Hour", GetHour, nullptr},
    {u"IconFile", GetEmpty, nullptr},
    {u"IconHidden", GetSystem, nullptr},
    {u"IconNumber", GetEmpty, nullptr},
    {u"IconTip", GetSystem, nullptr},
    {u"Index", GetIndex, SetIndex},
    {u"InitialWorkingDir", GetInitialWorkingDir, nullptr},
    {u"Is64bitOS", GetSystem, nullptr},
    {u"IsAdmin", GetSystem, nullptr},
    {u"IsCompiled", GetOne, nullptr},
    {u"IsCritical", GetIsCritical, nullptr},
    {u"IsPaused", GetIsPaused, nullptr},
    {u"IsSuspended", GetIsSuspended, nullptr},
    {u"KeyDelay", IntGetter<KeyDelay>, IntSetting<KeyDelay, kIntMin, kIntMax>},
    {u"KeyDelayPlay", IntGetter<KeyDelayPlay>, IntSetting<KeyDelayPlay, kIntMin, kIntMax>},
    {u"KeyDuration", IntGetter<KeyDuration>, IntSetting<KeyDuration, kIntMin, kIntMax>},
    {u"KeyDurationPlay", IntGetter<KeyDurationPlay>, IntSetting<KeyDurationPlay, kIntMin, kIntMax>},
    {u"Language", GetSystem, nullptr},
    {u"LastError", GetLastError, SetLastError},
    {u"LineFile", GetLineFile, nullptr},
    {u"LineNumber", GetLineNumber, nullptr},
    {u"ListLines", GetListLines, SetListLines},
    {u"LoopField", GetLoopField, nullptr},
    {u"LoopFileAttrib", FileText<&FileLoop::Attrib>, nullptr},
    {u"LoopFileDir", FileText<&FileLoop::Dir>, nullptr},
    {u"LoopFileExt", FileText<&FileLoop::Ext>, nullptr},
    {u"LoopFileFullPath", FileText<&FileLoop::FullPath>, nullptr},
    {u"LoopFileName", GetLoopFileName, nullptr},
    {u"LoopFilePath", FileText<&FileLoop::Path>, nullptr},
    {u"LoopFileShortName", GetLoopFileShortName, nullptr},
    {u"LoopFileShortPath", FileText<&FileLoop::ShortPath>, nullptr},
    {u"LoopFileSize", FileNumber<&FileLoop::Size>, nullptr},
    {u"LoopFileSizeKB", FileNumber<&FileLoop::SizeKB>, nullptr},
    {u"LoopFileSizeMB", FileNumber<&FileLoop::SizeMB>, nullptr},
    {u"LoopFileTimeAccessed", FileText<&FileLoop::TimeAccessed>, nullptr},
    {u"LoopFileTimeCreated", FileText<&FileLoop::TimeCreated>, nullptr},
    {u"LoopFileTimeModified", FileText<&FileLoop::TimeModified>, nullptr},
    {u"LoopReadLine", GetLoopReadLine, nullptr},
    {u"LoopRegKey", RegText<&RegLoop::KeyText>, nullptr},
    {u"LoopRegName", GetLoopRegName, nullptr},
    {u"LoopRegTimeModified", RegText<&RegLoop::TimeModified>, nullptr},
    {u"LoopRegType", RegText<&RegLoop::TypeName>, nullptr},
    {u"MaxHotkeysPerInterval", GetMaxHotkeys, SetMaxHotkeys},
    {u"MDay", GetDay, nullptr},
    {u"MenuMaskKey", GetSystem, nullptr},
    {u"Min", GetMin, nullptr},
    {u"MM", GetMonth, nullptr},
    {u"MMM", GetSystem, nullptr},
    {u"MMMM", GetSystem, nullptr},
    {u"Mon", GetMonth, nullptr},
    {u"MouseDelay", IntGetter<MouseDelay>, IntSetting<MouseDelay, kIntMin, kIntMax>},
    {u"MouseDelayPlay", IntGetter<MouseDelayPlay>, IntSetting<MouseDelayPlay, kIntMin, kIntMax>},
    {u"MSec", GetMSec, nullptr},
    {u"MyDocuments", GetSystem, nullptr},
    {u"Now", GetNow, nullptr},
    {u"NowUTC", GetNowUtc, nullptr},
    {u"OSVersion", GetSystem, nullptr},
    {u"PriorHotkey", GetEmpty, nullptr},
    {u"PriorKey", GetEmpty, nullptr},
    {u"ProgramFiles", GetSystem, nullptr},
    {u"Programs", GetSystem, nullptr},
    {u"ProgramsCommon", GetSystem, nullptr},
    {u"PtrSize", GetPtrSize, nullptr},
    {u"RegView", GetRegView, SetRegView},
    {u"ScreenDPI", GetSystem, nullptr},
    {u"ScreenHeight", GetSystem, nullptr},
    {u"ScreenWidth", GetSystem, nullptr},
    {u"ScriptDir", GetScriptDir, nullptr},
    {u"ScriptFullPath", GetScriptFullPath, nullptr},
    {u"ScriptHwnd", GetScriptHwnd, nullptr},
    {u"ScriptName", GetScriptName, SetScriptName},
    {u"Sec", GetSec, nullptr},
    {u"SendLevel", IntGetter<SendLevel>, IntSetting<SendLevel, 0, 100>},
    {u"SendMode", GetSendMode, SetSendMode},
    {u"Space", GetSpace, nullptr},
    {u"StartMenu", GetSystem, nullptr},
    {u"StartMenuCommon", GetSystem, nullptr},
    {u"Startup", GetSystem, nullptr},
    {u"StartupCommon", GetSystem, nullptr},
    {u"StoreCapsLockMode", BoolGetter<&ThreadSettings::storeCapsLockMode>, BoolSetter<&ThreadSettings::storeCapsLockMode>},
    {u"Tab", GetTab, nullptr},
    {u"TdwPath", GetSystem, nullptr},
    {u"TdwVersion", GetVersion, nullptr},
    {u"Temp", GetSystem, nullptr},
    {u"ThisFunc", GetThisFunc, nullptr},
    {u"ThisHotkey", GetEmpty, nullptr},
    {u"TickCount", GetTickCount, nullptr},
    {u"TimeIdle", GetSystem, nullptr},
    {u"TimeIdleKeyboard", GetSystem, nullptr},
    {u"TimeIdleMouse", GetSystem, nullptr},
    {u"TimeIdlePhysical", GetSystem, nullptr},
    {u"TimeSincePriorHotkey", GetEmpty, nullptr},
    {u"TimeSinceThisHotkey", GetEmpty, nullptr},
    {u"TitleMatchMode", GetTitleMatchMode, SetTitleMatch},
    {u"TitleMatchModeSpeed", GetTitleMatchSpeed, SetTitleMatch},
    {u"TrayMenu", GetSystem, nullptr},
    {u"UserName", GetSystem, nullptr},
    {u"WDay", GetWDay, nullptr},
    {u"WinDelay", IntGetter<WinDelay>, IntSetting<WinDelay, kIntMin, kIntMax>},
    {u"WinDir", GetSystem, nullptr},
    {u"WorkingDir", GetWorkingDir, SetWorkingDir},
    {u"YDay", GetYDay, nullptr},
    {u"Year", GetYear, nullptr},
    {u"YWeek", GetYWeek, nullptr},
    {u"YYYY", GetYear, nullptr},
};

struct ChineseName {
    const char16_t* zh;
    const char16_t* en;
};
const ChineseName kChinese[] = {
    {u"主程序路径", u"TdwPath"}, {u"主程序版本", u"TdwVersion"}, {u"允许主窗口", u"AllowMainWindow"},
    {u"应用数据", u"AppData"}, {u"常规应用数据", u"AppDataCommon"}, {u"剪贴板", u"Clipboard"},
    {u"计算机名", u"ComputerName"}, {u"命令行", u"ComSpec"}, {u"控件延迟", u"ControlDelay"},
    {u"光标坐标模式", u"CoordModeCaret"}, {u"菜单坐标模式", u"CoordModeMenu"}, {u"鼠标坐标模式", u"CoordModeMouse"},
    {u"像素坐标模式", u"CoordModePixel"}, {u"提示坐标模式", u"CoordModeToolTip"}, {u"鼠标光标类型", u"Cursor"},
    {u"日", u"MDay"}, {u"星期", u"DDD"}, {u"星期全称", u"DDDD"}, {u"默认鼠标速度", u"DefaultMouseSpeed"},
    {u"桌面", u"Desktop"}, {u"常规桌面", u"DesktopCommon"}, {u"检测隐藏文本", u"DetectHiddenText"},
    {u"检测隐藏窗口", u"DetectHiddenWindows"}, {u"终止符", u"EndChar"}, {u"事件信息", u"EventInfo"},
    {u"文件编码", u"FileEncoding"}, {u"时", u"Hour"}, {u"图标文件", u"IconFile"}, {u"隐藏图标", u"IconHidden"},
    {u"图标编号", u"IconNumber"}, {u"图标提示", u"IconTip"}, {u"循环次数", u"Index"},
    {u"初始工作目录", u"InitialWorkingDir"}, {u"是否64位系统", u"Is64bitOS"}, {u"是否管理员", u"IsAdmin"},
    {u"是否已编译", u"IsCompiled"}, {u"是否中断", u"IsCritical"}, {u"是否暂停", u"IsPaused"},
    {u"是否挂起", u"IsSuspended"}, {u"按键延迟", u"KeyDelay"}, {u"模拟按键延迟", u"KeyDelayPlay"},
    {u"按键持续时间", u"KeyDuration"}, {u"模拟按键持续时间", u"KeyDurationPlay"}, {u"语言", u"Language"},
    {u"错误代码", u"LastError"}, {u"此文件路径", u"LineFile"}, {u"当前行号", u"LineNumber"},
    {u"是否记录行", u"ListLines"}, {u"循环属性", u"LoopField"}, {u"遍历文件名", u"LoopFileName"}, {u"遍历文件短名", u"LoopFileShortName"},
    {u"遍历文件扩展名", u"LoopFileExt"}, {u"遍历文件目录", u"LoopFileDir"}, {u"遍历文件路径", u"LoopFilePath"},
    {u"遍历文件全路径", u"LoopFileFullPath"}, {u"遍历文件短路径", u"LoopFileShortPath"},
    {u"遍历文件修改时间", u"LoopFileTimeModified"}, {u"遍历文件创建时间", u"LoopFileTimeCreated"},
    {u"遍历文件访问时间", u"LoopFileTimeAccessed"}, {u"遍历文件属性", u"LoopFileAttrib"}, {u"遍历文件大小", u"LoopFileSize"},
    {u"遍历文件大小KB", u"LoopFileSizeKB"}, {u"遍历文件大小MB", u"LoopFileSizeMB"}, {u"遍历注册表名", u"LoopRegName"},
    {u"遍历注册表类型", u"LoopRegType"}, {u"遍历注册表键", u"LoopRegKey"}, {u"遍历注册表修改时间", u"LoopRegTimeModified"},
    {u"循环读取行", u"LoopReadLine"}, {u"分", u"Min"}, {u"月", u"MM"},
    {u"月份", u"MMM"}, {u"月份全称", u"MMMM"}, {u"鼠标延迟", u"MouseDelay"}, {u"模拟鼠标延迟", u"MouseDelayPlay"},
    {u"毫秒", u"MSec"}, {u"我的文档", u"MyDocuments"}, {u"本地时间", u"Now"}, {u"时间", u"NowUTC"},
    {u"系统版本号", u"OSVersion"}, {u"最近热键名", u"PriorHotkey"}, {u"最近按键名", u"PriorKey"},
    {u"程序文件", u"ProgramFiles"}, {u"程序", u"Programs"}, {u"常规程序", u"ProgramsCommon"},
    {u"指针大小", u"PtrSize"}, {u"注册表视图", u"RegView"}, {u"屏幕像素密度", u"ScreenDPI"},
    {u"屏幕高", u"ScreenHeight"}, {u"屏幕宽", u"ScreenWidth"}, {u"脚本目录", u"ScriptDir"},
    {u"脚本全路径", u"ScriptFullPath"}, {u"脚本句柄", u"ScriptHwnd"}, {u"脚本名", u"ScriptName"},
    {u"秒", u"Sec"}, {u"发送等级", u"SendLevel"}, {u"发送模式", u"SendMode"}, {u"空格", u"Space"},
    {u"跳格", u"Tab"}, {u"开始菜单", u"StartMenu"}, {u"常规开始菜单", u"StartMenuCommon"}, {u"启动", u"Startup"},
    {u"常规启动", u"StartupCommon"}, {u"保持大写锁定", u"StoreCapsLockMode"}, {u"临时路径", u"Temp"},
    {u"此函数", u"ThisFunc"}, {u"此热键", u"ThisHotkey"}, {u"系统运行时间", u"TickCount"},
    {u"空闲时间", u"TimeIdle"}, {u"键盘空闲时间", u"TimeIdleKeyboard"}, {u"鼠标空闲时间", u"TimeIdleMouse"},
    {u"物理空闲时间", u"TimeIdlePhysical"}, {u"距离上次热键触发时间", u"TimeSincePriorHotkey"},
    {u"距离上次此热键触发时间", u"TimeSinceThisHotkey"}, {u"标题匹配模式", u"TitleMatchMode"},
    {u"标题匹配速度", u"TitleMatchModeSpeed"}, {u"托盘菜单", u"TrayMenu"}, {u"用户名", u"UserName"},
    {u"窗口延迟", u"WinDelay"}, {u"系统目录", u"WinDir"}, {u"工作目录", u"WorkingDir"}, {u"年日", u"YDay"},
    {u"年", u"Year"}, {u"年周", u"YWeek"},
};

BuiltInVarRow* FindEnglish(StringView rest) {
    for (BuiltInVarRow& row : kRows)
        if (EqualsNoCase(rest, StringView(row.name))) return &row;
    return nullptr;
}

}  // namespace

void ResetBuiltInVarState() {
    g_hotkeyInterval = 2000;
    g_modifierTimeout = 50;
    g_maxHotkeys = 70;
    g_scriptNameOverride.clear();
    g_scriptNameSet = false;
}

StringView EnglishVarName(StringView name) {
    if (name.size() > 2 && (name[0] == u'A' || name[0] == u'a') && name[1] == u'_') return name.substr(2);
    if (name.size() > 2 && name[0] == u'内' && name[1] == u'_') {
        StringView rest = name.substr(2);
        for (const ChineseName& c : kChinese)
            if (rest == StringView(c.zh)) return c.en;
    }
    return name;
}

bool ProvideBuiltInVar(StringView englishName, BuiltInVarGetter get, BuiltInVarSetter set) {
    BuiltInVarRow* row = FindEnglish(englishName);
    if (!row) return false;
    row->get = get;
    row->set = set;
    return true;
}

const BuiltInVarRow* FindBuiltInVar(StringView name) {
    if (name.size() > 2 && (name[0] == u'A' || name[0] == u'a') && name[1] == u'_') return FindEnglish(name.substr(2));
    if (name.size() > 2 && name[0] == u'内' && name[1] == u'_') {
        StringView rest = name.substr(2);
        for (const ChineseName& c : kChinese)
            if (rest == StringView(c.zh)) return FindEnglish(c.en);
    }
    return nullptr;
}

}  // namespace tdw
