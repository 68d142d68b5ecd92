#include "gui/gui_classes.h"
#include "gui/control_members.h"
#include "gui/gui_members.h"
#include "gui/listview.h"
#include "gui/statusbar.h"
#include "gui/treeview.h"
#include "objects/builtin_classes.h"
#include "objects/classes.h"
#include "objects/object.h"

namespace tdw::gui {

namespace {

Object* g_controlProtos[kCtrlTypeCount] = {};
Object* g_controlBase = nullptr;
bool g_done = false;

// A class "Gui.<name>" under `parentClass`, stored as the property <name> of the Gui class.
Object* MakeClass(Object* guiClass, StringView shortName, Object* parentClass, const MemberRow* rows, size_t n,
                  Object** proto) {
    String full = String(u"Gui.") + String(shortName);
    Object* cls = CreateClass(full, parentClass, proto);
    if (rows && n) DefineMembers(*proto, full, rows, n);
    guiClass->SetOwnValue(shortName, Value::FromObject(cls));
    return cls;
}

}  // namespace

void InitGuiClasses() {
    if (g_done) return;
    g_done = true;
    InitObjectModel();
    Object* guiProto = ProtoOf(BuiltInClass::Gui);
    Object* guiClass = ClassOf(BuiltInClass::Gui);
    DefineMembers(guiProto, u"Gui", kGuiMembers, kGuiMemberCount);
    DefineClassConstructor(guiClass, u"Gui", ConstructGui, 1, kAnyParamCount);

    Object* controlProto = nullptr;
    Object* controlClass = MakeClass(guiClass, u"Control", nullptr, kControlMembers, kControlMemberCount, &controlProto);
    g_controlBase = controlProto;
    Object* listProto = nullptr;
    Object* listClass = MakeClass(guiClass, u"List", controlClass, kListMembers, kListMemberCount, &listProto);
    for (int i = 1; i < kCtrlTypeCount; ++i) {
        CtrlType t = CtrlType(i);
        if (t == CtrlType::Tab2 || t == CtrlType::Tab3) continue;  // they share Gui.Tab
        const MemberRow* rows = nullptr;
        size_t n = 0;
        switch (t) {
            case CtrlType::ListView: rows = kListViewMembers, n = kListViewMemberCount; break;
            case CtrlType::TreeView: rows = kTreeViewMembers, n = kTreeViewMemberCount; break;
            case CtrlType::StatusBar: rows = kStatusBarMembers, n = kStatusBarMemberCount; break;
            case CtrlType::DateTime: rows = kDateTimeMembers, n = kDateTimeMemberCount; break;
            case CtrlType::Tab: rows = kTabMembers, n = kTabMemberCount; break;
            default: break;
        }
        bool isList = t == CtrlType::DDL || t == CtrlType::ComboBox || t == CtrlType::ListBox || t == CtrlType::Tab;
        Object* proto = nullptr;
        Object* cls = MakeClass(guiClass, TypeInfo(t).english, isList ? listClass : controlClass, rows, n, &proto);
        // Every control prototype has the native layout of a control.
        proto->AddFlags(kObjNativeRoot);
        g_controlProtos[i] = proto;
        cls->Release();
    }
    g_controlProtos[int(CtrlType::Tab2)] = g_controlProtos[int(CtrlType::Tab)];
    g_controlProtos[int(CtrlType::Tab3)] = g_controlProtos[int(CtrlType::Tab)];
    controlProto->AddFlags(kObjNativeRoot);
    listProto->AddFlags(kObjNativeRoot);
    listClass->Release();
    controlClass->Release();
}

Object* GuiPrototype() {
    InitGuiClasses();
    return ProtoOf(BuiltInClass::Gui);
}

Object* ControlPrototype(CtrlType t) {
    InitGuiClasses();
    return g_controlProtos[int(t)];
}

Object* ControlBasePrototype() {
    InitGuiClasses();
    return g_controlBase;
}

}  // namespace tdw::gui
