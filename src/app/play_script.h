#pragma once
// Play scripts: a game played from a text file, one step per line, '#' starts a comment.
//
//   tap OBJECT                 press and release on an object (its click area's centre, else its position)
//   tap_at X Y                 press and release at a world point
//   press OBJECT | press X Y   put the pointer down
//   drag X Y                   move the pointer while it is down
//   release [X Y]              lift the pointer (where it is, or at the point)
//   wait SECONDS               let the game run
//   wait_frames N
//   wait_log "TEXT" [SECONDS]  run until a log line containing TEXT appears (default limit 10 s)
//   expect_log "TEXT"          a log line containing TEXT appeared since the last matched line
//   expect_no_log "TEXT"       no such line since the last matched line
//   expect_active OBJECT       the object exists and is active in the hierarchy
//   expect_inactive OBJECT     the object exists and is not active
//   expect_missing OBJECT      no such object
//   expect_field OBJECT CLASS FIELD VALUE
//                              a field of the first CLASS component on the object (VALUE is JSON)
//   expect_class_field CLASS FIELD VALUE
//                              a class-level field
//   expect_store KEY VALUE     the stored value of KEY (compared as text; a string VALUE may be quoted)
//   wait_until CLASS FIELD VALUE [SECONDS]
//                              run until a class-level field holds VALUE (default limit 10 s)
//   choose N                   tap option N (1 to 3) of the open choice panel
//   expect_text OBJECT "TEXT"  the first shown text label on OBJECT or below it reads TEXT
//   expect_state OBJECT STATE  the object's animation state machine is in STATE
//   screenshot FILE            the frame as a PNG (not available without a drawing device)
//   note "TEXT"                writes TEXT to the log
//
// Taps and presses on an object need it active: a player cannot touch what is not shown.
//
// OBJECT is a scene path ("Day_1/Bedroom/Character"), "tag:NAME" (first active object with the tag)
// or "name:NAME" (first active object with the name). Words may be quoted with "...".
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mindrooms {

struct ScriptStep {
    int line = 0;
    std::string text;  // the line as written, for messages
    std::string verb;
    std::vector<std::string> args;
};

struct ParsedScript {
    std::vector<ScriptStep> steps;
    std::string error;  // "file:line: what" when the script cannot be read
};

ParsedScript parse_play_script(const std::string& text, const std::string& file_name);
ParsedScript load_play_script(const std::filesystem::path& file);

class GameSession;

struct ScriptResult {
    bool ok = true;
    std::string message;  // on failure: "file:line: step: expected ..., saw ..."
};

// Runs the steps against a session, frame by frame.
ScriptResult run_play_script(const ParsedScript& script, const std::string& file_name, GameSession& session);

}  // namespace mindrooms
