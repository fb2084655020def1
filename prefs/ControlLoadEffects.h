// What loading the preferences window's controls does outside the window,
// worked out from the settings in memory without building a control.
//
// Loading sets each control from its setting, and a control whose value
// changes from its design value runs its change handler as if the user had
// changed it. A few handlers act at once: on the widget's picture (its wheel
// direction, hidden state, lock), on the settings in memory (tick boxes that
// store "1" or "0") or on the reveal timer. The window's hidden load at
// start-up does exactly that through here and builds its pages only when the
// user first opens it, so that a widget whose preferences are never opened
// never carries them.
#pragma once

struct PreferenceContext;

namespace controlloadeffects {

// The effects in the order the pages load their controls. A value a control
// cannot take throws as loading it does, after the effects of the controls
// loaded before it; the rest do nothing, as they keep their design values.
void apply(PreferenceContext& context);

} // namespace controlloadeffects
