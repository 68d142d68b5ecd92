#include "gui/font_cache.h"
#include <algorithm>
#include <vector>
#include "exec/errors.h"
#include "gui/gui_errors.h"

namespace tdw::gui {

namespace {

struct CachedFont {
    FontAttributes attrs;
    HFONT handle;
};

std::vector<CachedFont>& Cache() {
    static std::vector<CachedFont> cache;
    if (cache.empty()) {
        HFONT stock = HFONT(GetStockObject(DEFAULT_GUI_FONT));
        LOGFONTW lf{};
        GetObjectW(stock, sizeof lf, &lf);
        FontAttributes a;
        a.face = String(reinterpret_cast<const char16_t*>(lf.lfFaceName));
        a.height = lf.lfHeight;
        a.weight = lf.lfWeight ? int(lf.lfWeight) : 400;
        a.italic = lf.lfItalic, a.underline = lf.lfUnderline, a.strikeOut = lf.lfStrikeOut;
        a.quality = lf.lfQuality;
        cache.push_back({a, stock});
    }
    return cache;
}

int CALLBACK FamilyFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

}  // namespace

int ScreenDpi() {
    static int dpi = 0;
    if (!dpi) {
        HDC dc = GetDC(nullptr);
        dpi = GetDeviceCaps(dc, LOGPIXELSY);
        ReleaseDC(nullptr, dc);
        if (dpi <= 0) dpi = 96;
    }
    return dpi;
}

bool FontFamilyExists(StringView face) {
    if (face.empty() || face.size() >= LF_FACESIZE) return false;
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    face.copy(reinterpret_cast<char16_t*>(lf.lfFaceName), face.size());
    bool found = false;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(dc, &lf, FamilyFound, LPARAM(&found), 0);
    ReleaseDC(nullptr, dc);
    return found;
}

int FindOrCreateFont(const FontAttributes& attrs) {
    auto& cache = Cache();
    for (size_t i = 0; i < cache.size(); ++i)
        if (cache[i].attrs == attrs) return int(i);
    if (cache.size() >= size_t(kMaxFonts)) {
        (void)ThrowError(ErrorClass::Error, u"太多字体.");
        return -1;
    }
    LOGFONTW lf{};
    lf.lfHeight = attrs.height;
    lf.lfWeight = attrs.weight;
    lf.lfItalic = attrs.italic;
    lf.lfUnderline = attrs.underline;
    lf.lfStrikeOut = attrs.strikeOut;
    lf.lfQuality = BYTE(attrs.quality);
    lf.lfCharSet = DEFAULT_CHARSET;
    attrs.face.copy(reinterpret_cast<char16_t*>(lf.lfFaceName), std::min<size_t>(attrs.face.size(), LF_FACESIZE - 1));
    HFONT f = CreateFontIndirectW(&lf);
    if (!f) {
        (void)ThrowError(ErrorClass::Error, u"无法创建字体.");
        return -1;
    }
    cache.push_back({attrs, f});
    return int(cache.size() - 1);
}

HFONT FontHandle(int index) { return Cache()[size_t(index)].handle; }
const FontAttributes& FontAttrs(int index) { return Cache()[size_t(index)].attrs; }

int FontIndexOf(HFONT font) {
    auto& cache = Cache();
    for (size_t i = 0; i < cache.size(); ++i)
        if (cache[i].handle == font) return int(i);
    return 0;
}

int FontFromOptions(int base, StringView options, StringView face, std::optional<Colour>& colour) {
    FontAttributes attrs = FontAttrs(base);
    FontOptions opts;
    bool ok = ParseFontOptions(options, opts, [](StringView word) { return ContinueAfterOptionError(word); });
    if (!ok) return -1;
    ApplyFontOptions(opts, ScreenDpi(), attrs);
    if (!face.empty() && FontFamilyExists(face)) attrs.face = String(face);
    colour = opts.colour;
    return FindOrCreateFont(attrs);
}

}  // namespace tdw::gui
