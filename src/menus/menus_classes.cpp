/*
 * Registers the menu behaviours with the engine, one call per class, each under a string equal to
 * its class name. A new menu behaviour needs both its include and its line here.
 */
#include "menus/menus_classes.h"

#include "menus/ButtonEvent.h"
#include "menus/CloseInfoButton.h"
#include "menus/ClosePouseInfoPanelButton.h"
#include "menus/ExitButton.h"
#include "menus/GameContinueButton.h"
#include "menus/GroupButton.h"
#include "menus/InfoButton.h"
#include "menus/MainMenu.h"
#include "menus/PlayButton.h"
#include "menus/PouseButton.h"
#include "menus/PouseExit.h"
#include "menus/PouseInfoButton.h"
#include "menus/QwestionL.h"
#include "menus/QwestionPanel.h"
#include "menus/QwestionR.h"
#include "menus/ReplayButton.h"
#include "menus/SchnellExitButton.h"

void register_menus_classes() {
    // The strings repeat the class spelling, "Pouse" included, so change the two together.
    engine::register_class<PouseButton>("PouseButton");
    engine::register_class<PouseExit>("PouseExit");
    engine::register_class<PlayButton>("PlayButton");
    engine::register_class<PouseInfoButton>("PouseInfoButton");
    engine::register_class<InfoButton>("InfoButton");
    engine::register_class<CloseInfoButton>("CloseInfoButton");
    engine::register_class<ClosePouseInfoPanelButton>("ClosePouseInfoPanelButton");
    // ExitButton and ReplayButton go through the question panel, while SchnellExitButton quits
    // directly.
    engine::register_class<ExitButton>("ExitButton");
    engine::register_class<ReplayButton>("ReplayButton");
    engine::register_class<SchnellExitButton>("SchnellExitButton");
    engine::register_class<GameContinueButton>("GameContinueButton");
    engine::register_class<GroupButton>("GroupButton");
    engine::register_class<ButtonEvent>("ButtonEvent");
    engine::register_class<MainMenu>("MainMenu");
    // These three work as a set: the panel holds the question's index, and the two answers act on
    // it.
    engine::register_class<QwestionPanel>("QwestionPanel");
    engine::register_class<QwestionL>("QwestionL");
    engine::register_class<QwestionR>("QwestionR");
}
