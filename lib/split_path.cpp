#include "lib/split_path.h"
#include "lib/arg_values.h"
#include "lib/output_param.h"

namespace tdw::lib {

namespace {
bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }
bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Length of the drive part at the start of the path (0 when there is none).
size_t DriveLength(StringView p) {
    size_t scheme = p.find(u"://");
    if (scheme != StringView::npos && scheme > 0) {
        size_t i = 0;
        while (i < scheme && (IsAsciiLetter(p[i]) || (p[i] >= u'0' && p[i] <= u'9') || p[i] == u'+' || p[i] == u'-' ||
                              p[i] == u'.'))
            ++i;
        if (i == scheme) {
            size_t hostEnd = p.find(u'/', scheme + 3);
            return hostEnd == StringView::npos ? p.size() : hostEnd;
        }
    }
    if (p.size() >= 2 && IsSeparator(p[0]) && IsSeparator(p[1])) {
        // \\server\share
        size_t server = 2;
        while (server < p.size() && !IsSeparator(p[server])) ++server;
        if (server >= p.size()) return p.size();
        size_t share = server + 1;
        while (share < p.size() && !IsSeparator(p[share])) ++share;
        return share;
    }
    if (p.size() >= 2 && IsAsciiLetter(p[0]) && p[1] == u':') return 2;
    return 0;
}
}  // namespace

PathParts SplitPathText(StringView path) {
    PathParts parts;
    size_t driveLength = DriveLength(path);
    parts.drive = String(path.substr(0, driveLength));
    size_t lastSeparator = StringView::npos;
    for (size_t i = driveLength; i < path.size(); ++i)
        if (IsSeparator(path[i])) lastSeparator = i;
    size_t nameStart = lastSeparator == StringView::npos ? driveLength : lastSeparator + 1;
    parts.fileName = String(path.substr(nameStart));
    parts.dir = String(path.substr(0, lastSeparator == StringView::npos ? driveLength : lastSeparator));
    size_t dot = parts.fileName.rfind(u'.');
    if (dot == String::npos) {
        parts.nameNoExt = parts.fileName;
    } else {
        parts.extension = parts.fileName.substr(dot + 1);
        parts.nameNoExt = parts.fileName.substr(0, dot);
    }
    return parts;
}

void FnSplitPath(ResultToken& result, Value** params, int count, int) {
    String scratch;
    StringView path;
    if (!TextArg(result, params, count, 0, scratch, path)) return;
    PathParts parts = SplitPathText(path);
    const String* outputs[] = {&parts.fileName, &parts.dir, &parts.extension, &parts.nameNoExt, &parts.drive};
    for (int i = 0; i < 5; ++i)
        if (!ArgOmitted(params, count, i + 1)) AssignOutput(params[i + 1], Value(*outputs[i]));
    result.SetEmpty();
}

}  // namespace tdw::lib
