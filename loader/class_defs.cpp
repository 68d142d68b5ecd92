// Class definitions: class and prototype objects, methods, properties with accessors, class
// variables and the generated __Init methods.
#include "exec/error_report.h"
#include "exec/text_compare.h"
#include "exec/user_func.h"
#include "exec/core_reset.h"
#include "loader/bracket_scan.h"
#include "loader/escapes.h"
#include "loader/func_def.h"
#include "loader/loader.h"
#include "loader/scopes.h"
#include "loader/script.h"
#include "objects/builtin_classes.h"
#include "objects/classes.h"
#include "objects/object.h"
#include "objects/value_util.h"

namespace tdw {

namespace {

// Classes referenced (as a base) before their definition.
struct Placeholder {
    String name;
    Object* classObj;
    Object* proto;
    int lineNumber;
    bool defined = false;
};
std::vector<Placeholder> g_placeholders;

bool StartsWith(StringView s, StringView p) { return s.substr(0, p.size()) == p; }

// A class object's prototype if `obj` is a class.
Object* AsClass(const Value& v) {
    if (!v.IsObject()) return nullptr;
    Object* o = AsObject(v.object());
    return o && ClassPrototype(o) ? o : nullptr;
}

}  // namespace

// Finds a class by dotted name: a global holding a class, then nested-class members.
Object* FindClassByName(StringView dotted) {
    size_t dot = dotted.find(u'.');
    StringView first = dotted.substr(0, dot);
    Object* cls = nullptr;
    if (Var* v = FindGlobal(first, false)) {
        Var* r = v->Resolve();
        cls = AsClass(r->value);
    }
    if (!cls) {
        for (Placeholder& p : g_placeholders)
            if (EqualsNoCase(p.name, first)) cls = p.classObj;
    }
    while (cls && dot != StringView::npos) {
        size_t next = dotted.find(u'.', dot + 1);
        StringView part = dotted.substr(dot + 1, next == StringView::npos ? StringView::npos : next - dot - 1);
        PropEntry* e = cls->FindOwn(part);
        cls = e && !e->prop ? AsClass(e->value) : nullptr;
        dot = next;
    }
    return cls;
}

void ResetClassPlaceholders() {
    for (Placeholder& p : g_placeholders) {
        p.classObj->Release();
    }
    g_placeholders.clear();
}

bool ReportUndefinedClasses() {
    for (Placeholder& p : g_placeholders)
        if (!p.defined) return LoadError(u"Unknown class.", p.name, p.lineNumber);
    return true;
}

FuncDef* Loader::DefineGeneratedMethod(StringView name, bool isStatic, bool withSuperInit) {
    BlockCtx saved = blocks_.back();
    blocks_.back().pending = nullptr;
    blocks_.back().awaiting.clear();
    std::vector<Label*> savedLabels;
    savedLabels.swap(pendingLabels_);
    int savedLine = curLine_;
    FuncDef* f = nullptr;
    String header(name);
    header += u"()";
    bool ok = DefineFunction(header, isStatic, true, f);
    if (ok) ok = AddLine(ACT_BLOCK_BEGIN) != nullptr;
    if (ok && withSuperInit) {
        curLine_ = 0;
        ok = ParseStatement(u"Super.__Init()");
    }
    curLine_ = 0;
    if (ok) ok = AddLine(ACT_BLOCK_END) != nullptr;
    curLine_ = savedLine;
    blocks_.back().pending = saved.pending;
    blocks_.back().awaiting = saved.awaiting;
    blocks_.back().firstInside = saved.firstInside;
    savedLabels.swap(pendingLabels_);
    return ok ? f : nullptr;
}

bool Loader::DefineClass(StringView header) {
    size_t ne = 0;
    while (ne < header.size() && !IsBlank(header[ne])) ++ne;
    StringView name = header.substr(0, ne);
    StringView rest = TrimBlanks(header.substr(ne));
    String baseName;
    if (!rest.empty()) {
        size_t kw = 0;
        if (StartsWithNoCase(rest, "extends")) kw = 7;
        else if (StartsWith(rest, u"继承")) kw = 2;
        if (!kw || (kw < rest.size() && !IsBlank(rest[kw])))
            return LoadError(u"Syntax error in class definition.", header, curLine_);
        StringView b = TrimBlanks(rest.substr(kw));
        if (b.empty()) return LoadError(u"Missing class name.", header, curLine_);
        for (char16_t c : b)
            if (!(IsNameChar(c) || c == u'.')) return LoadError(u"Syntax error in class definition.", header, curLine_);
        baseName.assign(b);
    }
    if (classes_.size() >= 5) return LoadError(u"This class definition is nested too deep.", header, curLine_);
    if (!ValidateName(name, NameKind::Class, curLine_)) return false;

    Object* baseClass = nullptr;
    if (!baseName.empty()) {
        baseClass = FindClassByName(baseName);
        if (!baseClass) {
            Object* proto;
            Object* cls = CreateClass(baseName, nullptr, &proto);
            g_placeholders.push_back({baseName, cls, proto, curLine_});
            baseClass = cls;
        }
    } else {
        baseClass = ClassOf(BuiltInClass::Object);
    }

    String fullName;
    if (!classes_.empty()) {
        if (classes_.back().fullName.size() + 1 + name.size() > 255)
            return LoadError(u"Full class name is too long.", name, curLine_);
        fullName = classes_.back().fullName + u"." + String(name);
    } else {
        fullName.assign(name);
    }

    // A placeholder made for an earlier reference becomes this class.
    Object* cls = nullptr;
    Object* proto = nullptr;
    for (Placeholder& p : g_placeholders) {
        if (!p.defined && EqualsNoCase(p.name, fullName)) {
            p.defined = true;
            cls = p.classObj;
            proto = p.proto;
            if (!cls->CanSetBase(baseClass)) return LoadError(u"Invalid base.", baseName, curLine_);
            cls->SetBaseUnchecked(baseClass);
            proto->SetBaseUnchecked(ClassPrototype(baseClass));
            proto->SetOwnValue(u"__Class", Value(fullName));
            cls->AddRef();
            break;
        }
    }
    if (!cls) {
        cls = CreateClass(fullName, baseClass, &proto);
    }

    if (classes_.empty()) {
        Var* v = g_script.globals.Find(name);
        if (v && (v->attrs & kAttrDeclared))
            return LoadError(u"This class declaration conflicts with an existing " + VarKindWord(v) + u".", name,
                             curLine_);
        if (v && v->type != VarType::Plain)
            return LoadError(u"This class declaration conflicts with an existing " + VarKindWord(v) + u".", name,
                             curLine_);
        if (!v) v = FindGlobal(name, true);
        if (!v) {
            cls->Release();
            return LoadError(u"Variable name too long.", name, curLine_);  // no global can hold the class
        }
        v->value = Value::AdoptObject(cls);
        v->type = VarType::ReadOnly;
        v->attrs = kAttrWrittenSomewhere | kAttrConstant | kAttrUnset;  // unset until its static init runs
        // The class's static initialisation runs when this statement is reached.
        std::vector<ArgRecord> args(1);
        args[0].text = fullName;
        args[0].isExpr = true;
        if (!AddLine(ACT_EXPRESSION, std::move(args))) return false;
    } else {
        ClassCtx& outer = classes_.back();
        if (outer.classObj->HasOwn(name)) return LoadError(u"Duplicate declaration.", name, curLine_);
        outer.classObj->SetOwnValue(name, Value::AdoptObject(cls));
        std::vector<ArgRecord> args(1);
        args[0].text = fullName;
        args[0].isExpr = true;
        Line* l = new Line;
        l->action = ACT_EXPRESSION;
        l->lineNumber = curLine_;
        l->args = std::move(args);
        l->initClass = cls;
        FuncDef* savedFunc = curFunc_;
        curFunc_ = outer.staticInit;
        if (!ScanExpression(l->args[0])) return false;
        curFunc_ = savedFunc;
        InsertInitLine(outer.staticInit, l);
    }

    ClassCtx ctx;
    ctx.classObj = cls;
    ctx.proto = proto;
    ctx.fullName = fullName;
    classes_.push_back(ctx);
    FuncDef* init = DefineGeneratedMethod(u"__Init", true, false);
    if (!init) return false;
    classes_.back().staticInit = init;
    return true;
}

bool Loader::EndClass() {
    if (classes_.empty()) return LoadError(u"Unexpected \"}\"", {}, curLine_);
    classes_.pop_back();
    return true;
}

bool Loader::DefineMethodTarget(FuncDef* f, StringView name, bool isStatic) {
    ClassCtx& c = classes_.back();
    Object* target = isStatic ? c.classObj : c.proto;
    String fullName = c.fullName + (isStatic ? u"." : u".Prototype.") + String(name);
    if (fullName.size() > 253) return LoadError(u"Function name too long.", fullName, curLine_);
    StringView last = name;
    size_t dot = last.rfind(u'.');
    if (dot != StringView::npos) last = last.substr(dot + 1);
    if (!ValidateName(last, NameKind::Method, curLine_)) return false;
    f->name = fullName;
    f->isMethod = true;
    f->isStatic = isStatic;
    f->owner = target;
    methodTarget_ = target;
    methodIsAccessor_ = prop_.active && dot != StringView::npos;
    methodIsSetter_ = methodIsAccessor_ && !(last.size() > 0 && (last[0] == u'G' || last[0] == u'g'));
    if (methodIsAccessor_) {
        methodName_ = prop_.name;
        PropEntry* e = target->FindOwn(prop_.name);
        if (e && e->prop && (methodIsSetter_ ? e->prop->set : e->prop->get))
            return LoadError(u"Duplicate declaration.", name, curLine_);
    } else {
        methodName_.assign(name);
        PropEntry* e = target->FindOwn(name);
        if (e && (!e->prop || e->prop->call)) return LoadError(u"Duplicate declaration.", name, curLine_);
    }
    return true;
}

bool Loader::AttachMethod(FuncDef* f) {
    Object* target = methodTarget_;
    if (methodIsAccessor_) {
        PropertyRecord& rec = target->DefineOwnProperty(methodName_);
        PropertyRecord::Assign(methodIsSetter_ ? rec.set : rec.get, f->object);
        if (rec.paramCount < 0) {
            int hidden = methodIsSetter_ ? 2 : 1;
            rec.minParams = f->minParams - hidden;
            rec.paramCount = f->isVariadic ? 0x7FFFFFFF : int(f->params.size()) - hidden;
        }
    } else {
        target->DefineMethod(methodName_, f->object);
    }
    methodIsAccessor_ = false;
    methodIsSetter_ = false;
    return true;
}

bool Loader::ProcessClassMember(String text) {
    if (!JoinContinuation(text, true)) return false;
    StringView t = text;
    bool isStatic = false;
    if (StartsWithNoCase(t, "static") && t.size() > 6 && IsBlank(t[6])) {
        isStatic = true;
        t = TrimLeftBlanks(t.substr(6));
    }
    size_t we = 0;
    while (we < t.size() && (IsNameChar(t[we]) || t[we] == u'.')) ++we;
    StringView name = t.substr(0, we);
    if (name.empty()) return LoadError(u"Not a valid method, class or property definition.", text, curLine_);
    // A method: name(params) followed by "{", "=>" or nothing (the "{" on the next line).
    if (we < t.size() && t[we] == u'(') {
        size_t close = FindMatchingCloser(t, we + 1, u')');
        if (close < t.size()) {
            StringView after = TrimBlanks(t.substr(close + 1));
            if (after == u"{" || StartsWith(after, u"=>") || (after.empty() && aheadValid_ && !ahead_.empty() && ahead_[0] == u'{')) {
                FuncDef* f;
                return DefineFunction(t, isStatic, true, f);
            }
        }
        return LoadError(u"Not a valid method, class or property definition.", text, curLine_);
    }
    StringView rest = TrimLeftBlanks(t.substr(we));
    if (StartsWith(rest, u":=")) return DeclareClassVars(t, isStatic);
    if (rest.empty() || rest[0] == u'[' || rest[0] == u'{' || StartsWith(rest, u"=>"))
        return DefineProperty(t, isStatic);
    // A list of class variables without initialisers, e.g. "a, b := 1".
    if (rest[0] == u',') return DeclareClassVars(t, isStatic);
    return LoadError(u"Not a valid method, class or property definition.", text, curLine_);
}

bool Loader::DefineProperty(StringView t, bool isStatic) {
    size_t we = 0;
    while (we < t.size() && IsNameChar(t[we])) ++we;
    StringView name = t.substr(0, we);
    StringView rest = TrimLeftBlanks(t.substr(we));
    String paramText;
    if (!rest.empty() && rest[0] == u'[') {
        size_t close = FindMatchingCloser(rest, 1, u']');
        if (close >= rest.size()) return LoadError(u"Missing \"]\"", t, curLine_);
        paramText.assign(TrimBlanks(rest.substr(1, close - 1)));
        if (paramText.empty()) return LoadError(u"Empty [] not permitted.", t, curLine_);
        rest = TrimLeftBlanks(rest.substr(close + 1));
    }
    ClassCtx& c = classes_.back();
    Object* target = isStatic ? c.classObj : c.proto;
    PropEntry* e = target->FindOwn(name);
    if (e && (!e->prop || e->prop->get)) return LoadError(u"Duplicate declaration.", name, curLine_);
    prop_ = PropertyCtx();
    prop_.isStatic = isStatic;
    prop_.name.assign(name);
    prop_.header = String(name) + u".Get(" + paramText + u")";
    prop_.target = target;
    if (StartsWith(rest, u"=>")) {
        prop_.active = true;
        FuncDef* f;
        String header = prop_.header + u" " + String(rest);
        bool ok = DefineFunction(header, isStatic, true, f);
        prop_ = PropertyCtx();
        return ok;
    }
    if (rest == u"{") {
        prop_.active = true;
        return true;
    }
    if (rest.empty()) {
        if (!aheadValid_ || ahead_.empty() || ahead_[0] != u'{')
            return LoadError(u"This line does not contain a recognized action.", t, curLine_);
        String after(TrimLeftBlanks(StringView(ahead_).substr(1)));
        if (after.empty()) {
            if (!NextLogical()) return false;
        } else {
            ahead_.swap(after);
        }
        prop_.active = true;
        return true;
    }
    return LoadError(u"Not a valid method, class or property definition.", t, curLine_);
}

bool Loader::DefineAccessor(StringView t) {
    bool get = StartsWithNoCase(t, "get"), set = StartsWithNoCase(t, "set");
    StringView rest = (get || set) ? TrimLeftBlanks(t.substr(3)) : StringView();
    bool okShape = (get || set) && (t.size() == 3 || IsBlank(t[3]) || t[3] == u'=' || t[3] == u'{') &&
                   (rest.empty() || rest == u"{" || StartsWith(rest, u"=>"));
    if (!okShape) return LoadError(u"Not a valid property getter/setter.", t, curLine_);
    String header = prop_.header;
    if (set) header[prop_.name.size() + 1] = u'S';
    header += u' ';
    header += rest;
    FuncDef* f;
    return DefineFunction(header, prop_.isStatic, true, f);
}

bool Loader::DeclareClassVars(StringView t, bool isStatic) {
    ClassCtx& c = classes_.back();
    Object* target = isStatic ? c.classObj : c.proto;
    String statement;
    size_t pos = 0;
    while (pos < t.size()) {
        while (pos < t.size() && IsBlank(t[pos])) ++pos;
        size_t nb = pos;
        while (pos < t.size() && (IsNameChar(t[pos]) || t[pos] == u'.')) ++pos;
        StringView name = t.substr(nb, pos - nb);
        if (name.empty()) return LoadError(u"Invalid class variable declaration.", t, curLine_);
        size_t dot = name.find(u'.');
        if (dot == StringView::npos) {
            PropEntry* e = target->FindOwn(name);
            if (e && (!e->prop || e->prop->call)) return LoadError(u"Duplicate declaration.", name, curLine_);
            if (!e) target->SetOwnValue(name, Value());
        } else if (!target->HasOwn(name.substr(0, dot))) {
            return LoadError(u"Unknown class var.", name, curLine_);
        }
        size_t q = pos;
        while (q < t.size() && IsBlank(t[q])) ++q;
        if (q >= t.size()) break;
        if (t[q] == u',') {
            pos = q + 1;
            continue;
        }
        if (!StartsWith(t.substr(q), u":=")) return LoadError(u"Invalid class variable declaration.", t, curLine_);
        size_t end = FindMatchingCloser(t, q + 2, u',');
        StringView value = TrimBlanks(t.substr(q + 2, end - q - 2));
        statement += (isStatic ? c.fullName : String(u"this")) + u"." + String(name) + u" := " + String(value) + u", ";
        if (statement.size() > 16384) return LoadError(u"Declaration too long.", t, curLine_);
        pos = end < t.size() ? end + 1 : end;
    }
    if (statement.empty()) return true;
    statement.resize(statement.size() - 2);
    FuncDef* init = isStatic ? c.staticInit : c.instanceInit;
    if (!init) {
        init = DefineGeneratedMethod(u"__Init", false, true);
        if (!init) return false;
        classes_.back().instanceInit = init;
    }
    Line* l = new Line;
    l->action = ACT_EXPRESSION;
    l->lineNumber = curLine_;
    l->args.resize(1);
    TranslateEscapes(statement, l->args[0].text, l->args[0].literal);
    l->args[0].isExpr = true;
    FuncDef* savedFunc = curFunc_;
    curFunc_ = init;
    bool ok = ScanExpression(l->args[0]);
    curFunc_ = savedFunc;
    if (!ok) return false;
    InsertInitLine(init, l);
    return true;
}

}  // namespace tdw
