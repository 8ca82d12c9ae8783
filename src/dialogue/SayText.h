#pragma once
// Types the current phrase into the speech panel's label letter by letter, and acts on the phrase's
// commands and branch jumps as it reaches them. The same step runs an option's script silently.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/draw/text_label.h"
#include "engine/reflect/registry.h"

class SayText : public engine::Behaviour {
public:
    // Content.
    float Speed = 0.03f;
    engine::ObjectRef SoundSumbolObj;
    engine::ObjectRef SelectionPanelObj;

    float time = 0;
    engine::Ref<engine::TextLabel> sayText;
    bool SoundSumbol = true;
    bool SayPouse = false;

    static engine::Ref<SayText> activeSayText;
    static int indexSumdol;
    static std::u16string ActiveFillSayText;
    static bool Appearance;
    static bool inFilling;

    void on_start() override;
    void on_frame() override;

    void Init();
    void CheckSumbol(bool TimeChange, bool print);
    void FillText();
    void EndOutput();
    void CheckSelection();
    void CreateSelection();
    static void DoEvent(char16_t typeEvent);
    static void DoEvent(int indexEvent);

    // Ends whatever text is being processed: the dialogue ended inside it.
    static void StopProcessing();
    // Runs an option's script without output, as a picked option does.
    static void SilentRun(const std::u16string& script);
    // Opens the choice panel for a choice phrase.
    static void OfferChoice(const std::u16string& phrase);

    static void describe(engine::ClassBuilder<SayText>& c);

private:
    void SkipPrefix();
    void Jump(const std::u16string& name);
    void SetSpeakerSay(bool say) const;
    static bool stopped_;
    bool initialised_ = false;
};
