/*
 * Registers the two behaviours that localise labels and sprites; LangSystem, with static members
 * only, is not registered.
 */
#include "localisation/localisation_classes.h"

#include "engine/reflect/registry.h"
#include "localisation/GraphicLocalisation.h"
#include "localisation/LangSystem.h"
#include "localisation/TextLocalisation.h"

void register_localisation_classes() {
    engine::register_class<TextLocalisation>("TextLocalisation");
    engine::register_class<GraphicLocalisation>("GraphicLocalisation");
}
