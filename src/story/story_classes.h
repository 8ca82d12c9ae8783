#pragma once

// Registers the behaviour classes of the story folder.
void register_story_classes();
