#include "gui/statusbar.h"
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <vector>
#include "gui/gui_errors.h"
#include "gui/gui_type.h"
#include "gui/member_args.h"

namespace tdw::gui {

namespace {

enum : uint8_t { kSetText, kSetParts, kSetIcon };

ExecResult Member(IObject* self, ResultToken& result, int id, int, Value** p, int count) {
    auto* sb = static_cast<GuiControlType*>(self);
    if (!sb->hwnd || !sb->gui) return ControlDestroyedError();
    HWND h = sb->hwnd;
    switch (id) {
        case kSetText: {
            String text = ArgText(p, count, 0);
            int64_t part, style;
            if (!ArgInt(p, count, 1, 1, part) || !ArgInt(p, count, 2, 0, style)) return ExecResult::Fail;
            if (part < 1 || part > 255) return ThrowParamError(2, ArgValue(p, count, 1));
            LRESULT ok = SendMessageW(h, SB_SETTEXTW, WPARAM((part - 1) | (style << 8)), LPARAM(text.c_str()));
            result.SetInt(ok ? 1 : 0);
            return ExecResult::Ok;
        }
        case kSetParts: {
            if (count > 255) return ThrowParamError(256, ArgValue(p, count, 255));
            std::vector<INT> edges;
            int right = 0;
            for (int i = 0; i < count; ++i) {
                int64_t w;
                if (!ArgInt(p, count, i, 0, w)) return ExecResult::Fail;
                right += sb->gui->Scale(int(w));
                edges.push_back(right);
            }
            edges.push_back(-1);  // the last part reaches the right edge
            // Icons of parts that no longer exist go away.
            for (size_t i = edges.size(); i < sb->partIcons.size(); ++i)
                if (sb->partIcons[i]) DestroyIcon(sb->partIcons[i]);
            if (sb->partIcons.size() > edges.size()) sb->partIcons.resize(edges.size());
            LRESULT ok = SendMessageW(h, SB_SETPARTS, WPARAM(edges.size()), LPARAM(edges.data()));
            result.SetInt(ok ? int64_t(intptr_t(h)) : 0);
            return ExecResult::Ok;
        }
        case kSetIcon: {
            String file = ArgText(p, count, 0);
            int64_t number, part;
            if (!ArgInt(p, count, 1, 1, number) || !ArgInt(p, count, 2, 1, part)) return ExecResult::Fail;
            if (part < 1 || part > 255) return ThrowParamError(3, ArgValue(p, count, 2));
            HICON small = nullptr;
            int cx = GetSystemMetrics(SM_CXSMICON);
            size_t dot = file.rfind(u'.');
            bool iconFile = dot != String::npos && (file.substr(dot) == u".ico" || file.substr(dot) == u".ICO");
            if (iconFile && number <= 1)
                small = HICON(LoadImageW(nullptr, reinterpret_cast<const wchar_t*>(file.c_str()), IMAGE_ICON, cx, cx, LR_LOADFROMFILE));
            else
                ExtractIconExW(reinterpret_cast<const wchar_t*>(file.c_str()), int(number > 0 ? number - 1 : 0), nullptr, &small, 1);
            if (!small) {
                result.SetInt(0);
                return ExecResult::Ok;
            }
            size_t slot = size_t(part - 1);
            if (sb->partIcons.size() <= slot) sb->partIcons.resize(slot + 1, nullptr);
            SendMessageW(h, SB_SETICON, WPARAM(slot), LPARAM(small));
            if (sb->partIcons[slot]) DestroyIcon(sb->partIcons[slot]);
            sb->partIcons[slot] = small;
            result.SetInt(int64_t(intptr_t(small)));
            return ExecResult::Ok;
        }
    }
    return ExecResult::Ok;
}

}  // namespace

const MemberRow kStatusBarMembers[] = {
    {u"SetText", Member, kSetText, kMemberMethod, 1, 3},
    {u"SetParts", Member, kSetParts, kMemberMethod, 0, kAnyParamCount},
    {u"SetIcon", Member, kSetIcon, kMemberMethod, 1, 3},
};
const size_t kStatusBarMemberCount = sizeof(kStatusBarMembers) / sizeof(kStatusBarMembers[0]);

}  // namespace tdw::gui
