#pragma once
// The phone's back button. While a day is in play it opens the pause panel, and steps back out of
// whatever the panel shows: the question, then the information panel, then the panel itself. On the
// main menu it closes the information panel, or quits.
namespace menus {

// True when the button was used; false when there is nothing to pause (the caller quits).
bool back_button();

}  // namespace menus
