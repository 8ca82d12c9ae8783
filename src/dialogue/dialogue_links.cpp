/*
 * Holds the one shared table of dialogue handlers, created on the first call, so registration does
 * not depend on start-up order.
 */
#include "dialogue/dialogue_links.h"

DialogueLinks& dialogue_links() {
    static DialogueLinks links;
    return links;
}
