// The script classes of the Gui family: Gui itself, Gui.Control, Gui.List and one class
// per control type, built once at start-up from their member tables.
#pragma once
#include "gui/control_types_parse.h"

namespace tdw {
class Object;
}

namespace tdw::gui {

// Fills the Gui class (constructor, members) and creates the Gui.Control family as
// properties of it. Safe to call more than once; the object model must be initialised.
void InitGuiClasses();

Object* GuiPrototype();
// The prototype for controls of a type ("Gui.Button", …; Tab2 and Tab3 use Gui.Tab).
Object* ControlPrototype(CtrlType t);
Object* ControlBasePrototype();  // Gui.Control

}  // namespace tdw::gui
