#pragma once
// The pause panel's parts that its information panel hides and brings back: the buttons ("Canvas")
// and the backdrop that takes every tap ("PouseFon").
namespace engine {
class Object;
}

namespace pause_panel {

void show_buttons(engine::Object* panel, bool shown);

}  // namespace pause_panel
