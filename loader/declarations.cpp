// Global, Local and Static declarations.
#include "exec/error_report.h"
#include "exec/text_compare.h"
#include "loader/bracket_scan.h"
#include "loader/escapes.h"
#include "loader/func_def.h"
#include "loader/loader.h"
#include "loader/scopes.h"
#include "loader/script.h"

namespace tdw {

namespace {

bool StartsWithAssignOp(StringView s) {
    static const char16_t* const kOps[] = {u":=", u"//=", u"<<=", u">>=", u"+=", u"-=", u"*=", u"/=",
                                           u"|=", u"^=", u"&=", u".="};
    for (const char16_t* op : kOps)
        if (s.substr(0, std::char_traits<char16_t>::length(op)) == op) return true;
    return false;
}
}  // namespace

bool Loader::ParseDeclaration(int kind, StringView rest) {
    FuncDef* f = curFunc_;
    if (rest.empty()) {
        if (f && !f->firstLine && kind != 1) {
            if (kind == 0) f->assumeGlobal = true;
            else f->assumeStatic = true;
            return true;
        }
        return LoadError(u"Unexpected declaration.", kind == 0 ? u"Global" : kind == 1 ? u"Local" : u"Static", curLine_);
    }
    if (kind != 0 && !f) return LoadError(u"Unexpected declaration.", rest, curLine_);

    std::vector<String> initialisers;
    size_t pos = 0;
    while (pos < rest.size()) {
        while (pos < rest.size() && IsBlank(rest[pos])) ++pos;
        size_t nb = pos;
        while (pos < rest.size() && IsNameChar(rest[pos])) ++pos;
        StringView name = rest.substr(nb, pos - nb);
        if (name.empty()) return LoadError(u"Invalid variable declaration.", rest, curLine_);
        if (name.size() > 253) return LoadError(u"Variable name too long.", name, curLine_);
        if (!ValidateName(name, NameKind::Variable, curLine_)) return false;
        if (!DeclareVariable(f, name, kind, curLine_)) return false;
        size_t q = pos;
        while (q < rest.size() && IsBlank(rest[q])) ++q;
        if (q >= rest.size()) break;
        if (rest[q] == u',') {
            pos = q + 1;
            continue;
        }
        if (!StartsWithAssignOp(rest.substr(q))) return LoadError(u"Invalid variable declaration.", rest, curLine_);
        size_t end = FindMatchingCloser(rest, q + 2, u',');
        initialisers.push_back(String(TrimBlanks(rest.substr(nb, end - nb))));
        pos = end < rest.size() ? end + 1 : end;
    }
    if (initialisers.empty()) return true;
    bool wrap = blocks_.back().pending != nullptr && initialisers.size() > 0;
    if (wrap && !AddLine(ACT_BLOCK_BEGIN)) return false;
    for (String& init : initialisers) {
        if (kind == 2) {
            std::vector<ArgRecord> args(1);
            TranslateEscapes(init, args[0].text, args[0].literal);
            args[0].isExpr = true;
            if (!AddLine(ACT_STATIC, std::move(args))) return false;
        } else {
            if (!ParseStatement(init)) return false;
        }
    }
    if (wrap && !AddLine(ACT_BLOCK_END)) return false;
    return true;
}

}  // namespace tdw
