// ControlSend (id 0) and ControlSendText (id 2): keystrokes posted to a control as
// messages, without touching the keyboard state. Characters arrive as WM_CHAR; ControlSend
// also knows braced key names ({Enter}, {Tab 3}, {Left down}, {{} …) and the modifier
// prefixes ^ ! + #. The complete key-sequence language is the Send family's.
#include <vector>
#include "lib/arg_values.h"
#include "objects/value_util.h"
#include "windows/control_functions.h"
#include "windows/control_lookup.h"
#include "exec/thread_state.h"
#include "windows/window_params.h"

namespace tdw::windows {

namespace {
struct NamedKey {
    const char16_t* name;
    UINT vk;
};
constexpr NamedKey kKeys[] = {
    {u"Enter", VK_RETURN}, {u"Tab", VK_TAB},     {u"Space", VK_SPACE},   {u"Backspace", VK_BACK},
    {u"BS", VK_BACK},      {u"Escape", VK_ESCAPE}, {u"Esc", VK_ESCAPE},  {u"Delete", VK_DELETE},
    {u"Del", VK_DELETE},   {u"Insert", VK_INSERT}, {u"Ins", VK_INSERT},  {u"Up", VK_UP},
    {u"Down", VK_DOWN},    {u"Left", VK_LEFT},   {u"Right", VK_RIGHT},   {u"Home", VK_HOME},
    {u"End", VK_END},      {u"PgUp", VK_PRIOR},  {u"PgDn", VK_NEXT},     {u"Ctrl", VK_CONTROL},
    {u"Control", VK_CONTROL}, {u"Shift", VK_SHIFT}, {u"Alt", VK_MENU},   {u"LWin", VK_LWIN},
    {u"RWin", VK_RWIN},    {u"AppsKey", VK_APPS},
};

const NamedKey* FindKey(StringView name) {
    for (const NamedKey& k : kKeys)
        if (NamesEqual(name, k.name)) return &k;
    return nullptr;
}

// Posts keystrokes with the thread's key delay after each one, so that the target handles
// a key-down (and the character its message loop makes of it) before the next key arrives.
class KeyPoster {
public:
    explicit KeyPoster(HWND target)
        : target_(target), delay_(CurrentThread().settings.keyDelay), duration_(CurrentThread().settings.keyDuration) {}

    void Char(char16_t c) {
        PostMessageW(target_, altDown_ ? WM_SYSCHAR : WM_CHAR, WPARAM(c), 1);
        // The second half of a surrogate pair follows at once.
        if (c < 0xD800 || c > 0xDBFF) SleepThroughPump(delay_);
    }
    void Key(UINT vk, bool down) {
        UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
        LPARAM l = LPARAM(1 | (scan << 16));
        if (!down) l |= LPARAM(0xC0000000u);
        if (altDown_ && vk != VK_MENU) l |= LPARAM(1) << 29;
        UINT msg = (altDown_ || vk == VK_MENU) ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
        PostMessageW(target_, msg, WPARAM(vk), l);
        if (vk == VK_MENU) altDown_ = down;
        SleepThroughPump(down ? duration_ : delay_);
    }
    // The target's own message loop translates the key-down into its character (Enter,
    // Tab, Space, Backspace, Escape), as it does for a key typed by the user.
    void Press(const NamedKey& k) {
        Key(k.vk, true);
        Key(k.vk, false);
    }
    // Text as characters: a line feed types Enter (after a carriage return it is dropped).
    void Text(StringView t) {
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i] == u'\n' && i > 0 && t[i - 1] == u'\r') continue;
            Char(t[i] == u'\n' ? u'\r' : t[i]);
        }
    }

private:
    HWND target_;
    int delay_, duration_;
    bool altDown_ = false;
};

void SendKeys(KeyPoster& k, StringView keys) {
    std::vector<UINT> held;  // modifiers of the next key
    for (size_t i = 0; i < keys.size(); ++i) {
        char16_t c = keys[i];
        UINT modifier = c == u'^' ? VK_CONTROL : c == u'!' ? VK_MENU : c == u'+' ? VK_SHIFT : c == u'#' ? VK_LWIN : 0;
        if (modifier) {
            k.Key(modifier, true);
            held.push_back(modifier);
            continue;
        }
        if (c == u'{') {
            size_t close = keys.find(u'}', i + 2);
            if (close == StringView::npos) {
                k.Char(c);
            } else {
                StringView inner = keys.substr(i + 1, close - i - 1);
                i = close;
                size_t blank = inner.find(u' ');
                StringView name = inner.substr(0, blank), arg = blank == StringView::npos ? StringView() : inner.substr(blank + 1);
                if (NamesEqual(name, u"Text") || NamesEqual(name, u"Raw")) {
                    k.Text(keys.substr(i + 1));
                    i = keys.size();
                } else if (const NamedKey* key = FindKey(name)) {
                    if (NamesEqual(arg, u"down")) k.Key(key->vk, true);
                    else if (NamesEqual(arg, u"up")) k.Key(key->vk, false);
                    else {
                        int64_t n = arg.empty() ? 1 : TextToInteger(arg);
                        for (int64_t r = 0; r < n; ++r) k.Press(*key);
                    }
                } else if (name.size() == 1 || (name.size() == 2 && name[0] >= 0xD800 && name[0] <= 0xDBFF)) {
                    int64_t n = arg.empty() ? 1 : TextToInteger(arg);
                    for (int64_t r = 0; r < n; ++r) k.Text(name);
                } else if (!NamesEqual(name, u"Blind")) {
                    k.Text(keys.substr(i - inner.size() - 1, inner.size() + 2));
                }
            }
        } else {
            k.Text(keys.substr(i, 1));
        }
        for (auto it = held.rbegin(); it != held.rend(); ++it) k.Key(*it, false);
        held.clear();
    }
    for (auto it = held.rbegin(); it != held.rend(); ++it) k.Key(*it, false);
}
}  // namespace

void FnControlSend(ResultToken& result, Value** p, int count, int id) {
    String keys;
    if (!StrArg(result, p, count, 0, keys)) return;
    HWND c;
    if (!ControlArg(result, p, count, 1, 2, c)) return;
    KeyPoster poster(c);
    if (id == 2) poster.Text(keys);
    else SendKeys(poster, keys);
    ApplyControlDelay();
}

}  // namespace tdw::windows
