#include "gui/image_lists.h"
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include "gui/member_args.h"

namespace tdw::gui {

void FnImageListCreate(ResultToken& result, Value** p, int count, int) {
    int64_t initial, grow;
    if (!ArgInt(p, count, 0, 2, initial) || !ArgInt(p, count, 1, 5, grow)) {
        result.result = ExecResult::Fail;
        return;
    }
    bool large = ArgGiven(p, count, 2) && ValueTruth(ArgValue(p, count, 2));
    int cx = GetSystemMetrics(large ? SM_CXICON : SM_CXSMICON), cy = GetSystemMetrics(large ? SM_CYICON : SM_CYSMICON);
    HIMAGELIST il = ImageList_Create(cx, cy, ILC_MASK | ILC_COLOR32, int(initial), int(grow));
    result.SetInt(int64_t(intptr_t(il)));
}

void FnImageListAdd(ResultToken& result, Value** p, int count, int) {
    int64_t handle, number;
    if (!ArgInt(p, count, 0, 0, handle) || !ArgInt(p, count, 2, 1, number)) {
        result.result = ExecResult::Fail;
        return;
    }
    auto il = HIMAGELIST(intptr_t(handle));
    String file = ArgText(p, count, 1);
    int cx = 0, cy = 0;
    if (!il || !ImageList_GetIconSize(il, &cx, &cy)) {
        result.SetInt(0);
        return;
    }
    const wchar_t* path = reinterpret_cast<const wchar_t*>(file.c_str());
    HICON icon = nullptr;
    size_t dot = file.rfind(u'.');
    String ext = dot == String::npos ? String() : file.substr(dot + 1);
    for (auto& ch : ext) ch = char16_t(ch >= u'A' && ch <= u'Z' ? ch + 32 : ch);
    if ((ext == u"ico" || ext == u"cur") && number <= 1) {
        icon = HICON(LoadImageW(nullptr, path, IMAGE_ICON, cx, cy, LR_LOADFROMFILE));
    } else {
        HICON big = nullptr, small = nullptr;
        ExtractIconExW(path, int(number > 0 ? number - 1 : 0), &big, &small, 1);
        bool wantSmall = cx <= GetSystemMetrics(SM_CXSMICON);
        icon = wantSmall ? small : big;
        if (HICON other = wantSmall ? big : small) DestroyIcon(other);
    }
    if (!icon) {
        result.SetInt(0);
        return;
    }
    int index = ImageList_AddIcon(il, icon);
    DestroyIcon(icon);  // the list keeps its own copy
    result.SetInt(index + 1);
}

void FnImageListDestroy(ResultToken& result, Value** p, int count, int) {
    int64_t handle;
    if (!ArgInt(p, count, 0, 0, handle)) {
        result.result = ExecResult::Fail;
        return;
    }
    result.SetInt(handle && ImageList_Destroy(HIMAGELIST(intptr_t(handle))) ? 1 : 0);
}

}  // namespace tdw::gui
