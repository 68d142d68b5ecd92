#include "windows/wait_loop.h"
#include <windows.h>
#include "app/line_history.h"
#include "app/line_tick.h"
#include "app/message_pump.h"
#include "exec/thread_state.h"
#include "lib/arg_values.h"
#include "objects/value_util.h"

namespace tdw::windows {

int64_t TimeoutMsArg(Value** p, int count, int index) {
    if (lib::ArgOmitted(p, count, index)) return -1;
    Value v = Resolve(*p[index]);
    double seconds;
    if (v.IsInteger()) seconds = double(v.integer());
    else if (v.IsFloat()) seconds = v.flt();
    else {
        String t = ValueText(v);
        StringView s = t;
        while (!s.empty() && (s[0] == u' ' || s[0] == u'\t')) s.remove_prefix(1);
        if (s.empty()) return -1;
        if (s.size() > 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X')) seconds = double(TextToInteger(s));
        else seconds = TextToFloat(s);
    }
    if (seconds < 0) seconds = 0;
    return int64_t(seconds * 1000.0);
}

WaitLoop::WaitLoop(int64_t timeoutMs)
    : timeoutMs_(timeoutMs), start_(GetTickCount64()), line_(CurrentThread().currentLine), lineTick_(app::LineTick()) {}

bool WaitLoop::KeepWaiting() {
    if (timeoutMs_ >= 0 && timeoutMs_ - int64_t(GetTickCount64() - start_) <= 5) return false;
    if (app::Pump(app::kDurationUnspecified, app::PumpMode::kReturn)) {
        // Show in the line history where the interrupted thread resumed.
        const Line* line = line_;
        if (line && CurrentThread().settings.listLines) {
            app::LineHistoryEntry newest;
            if (!(app::NewestLines(&newest, 1) == 1 && newest.line == line && newest.tick == lineTick_))
                app::RecordLine(line, lineTick_);
        }
    }
    return true;
}

}  // namespace tdw::windows
