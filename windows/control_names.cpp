#include "windows/control_names.h"
#include <map>
#include "objects/value_util.h"
#include "windows/window_attributes.h"

namespace tdw::windows {

namespace {
BOOL CALLBACK CollectChild(HWND child, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
    return TRUE;
}
}  // namespace

std::vector<HWND> Descendants(HWND window) {
    std::vector<HWND> all;
    EnumChildWindows(window, CollectChild, LPARAM(&all));
    return all;
}

std::vector<String> AllClassNNs(HWND, const std::vector<HWND>& descendants) {
    std::map<String, int> counts;
    std::vector<String> names;
    names.reserve(descendants.size());
    for (HWND h : descendants) {
        String cls = WindowClass(h);
        int n = ++counts[cls];
        names.push_back(cls + FormatInteger(n));
    }
    return names;
}

String ClassNNOf(HWND window, HWND control) {
    std::vector<HWND> all = Descendants(window);
    String cls = WindowClass(control);
    int n = 0;
    for (HWND h : all) {
        if (WindowClass(h) == cls) ++n;
        if (h == control) return cls + FormatInteger(n);
    }
    return String();
}

}  // namespace tdw::windows
