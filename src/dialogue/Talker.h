#pragma once
// An object that can open a dialogue, and the state of the one dialogue that runs at a time.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Brancher;

class Talker : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef sayPanelObj;
    std::string BranchName;
    float StartSpeed = 0.03f;
    int Status = 0;
    int OptionIndex = 0;
    std::vector<engine::ObjectRef> Talkers;
    bool isInit = false;
    bool UnlimiteDistance = false;
    bool AutoSay = false;

    static engine::Ref<Talker> activeTalker;
    // None once a dialogue has ended.
    static std::optional<std::vector<std::string>> ActiveSayTextList;
    static int indexTalker;
    static int SayIndex;
    static engine::ObjectRef ActiveTalkObj;
    static std::string ActiveBranchName;
    static bool JumpToBranch;

    // Where the log finds a phrase: the file read last and the line of each of its phrases.
    static std::string ActiveFile;
    static std::vector<int> ActiveLines;
    // The first phrase of a jump's branch was offered as a choice while the jump was pending, so the
    // branch goes on after it once the jump is carried out.
    static bool JumpChoiceOffered;

    void on_start() override;
    void on_enabled() override;
    void on_press() override;

    void SayStart();
    static void SayEnd();
    // Reads the active branch's file of the active talker; an empty list when it is missing.
    static std::vector<std::string> GetNextPhrase();
    static std::vector<std::string> GetNextPhrase(const std::string& name);
    // Makes the file of the last read the one warnings name (its list became the running one).
    static void AdoptLastRead();
    void UpdateActiveTalkObj();
    static void CreateSayPanel(engine::ObjectRef sayPosObj);
    static Brancher* FindBrancher(char16_t indexBrancher);
    void SetStatus(int value);
    static void SetMetksVisible(bool visible);

    // Opens a panel over a participant of the active dialogue.
    static void OpenPanelOver(engine::Object* participant);
    // "file:line" of a phrase of the running dialogue, for warnings.
    static std::string PhrasePlace(int index);
    static std::string PhrasePlace() { return PhrasePlace(SayIndex); }
    // The dialogue file location of a talker and branch in the current day and room, or none with a
    // warning when a name would lead outside the dialogue folder.
    static std::optional<std::string> DialogueLocation(const Talker& talker, const std::string& branch);

    static void describe(engine::ClassBuilder<Talker>& c);

private:
    void a_SayStart() { SayStart(); }
    void a_SayEnd() { SayEnd(); }
};
