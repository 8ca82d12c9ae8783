#pragma once
// The speech bubble: opens over the speaker with its body centred on the screen and its tail at the
// speaker, and turns the player's taps into the dialogue's next step.
#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class SayPanel : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef SayPanelSoundObj;

    static engine::Ref<SayPanel> activeSayPanel;
    static engine::Ref<engine::Animator> anim;
    engine::ObjectRef PanelObj;
    static engine::ObjectRef SayVectorObj;
    static engine::ObjectRef SayTextObj;
    static bool isSelection;
    static bool isDestroyed;

    // A panel whose content never reports that it appeared, or never removes it after it went away,
    // would leave the player without control: after this long the panel does it itself, with a warning.
    static constexpr float LateAfter = 3.0f;

    void on_created() override;
    void on_start() override;
    void on_frame() override;
    void on_press() override;

    void Init();
    void SetPanelFlip();
    static void SayContinue();
    void DopAnimContinue();
    void Destroy();
    // Starts this panel's disappearance (end of the dialogue or a change of speaker).
    void Leave();
    // Grows the body so that `text` fits the label, wrapped at the label's width.
    void FitText(const std::string& text);

    static void describe(engine::ClassBuilder<SayPanel>& c);

private:
    static void ChangeSpeaker(int digit);
    static void StartPhrase();
    bool appeared_ = false;
    bool leaving_ = false;
    float waited_ = 0;
    float body_base_scale_y_ = 1;
    float canvas_base_scale_y_ = 1;
    float label_base_height_ = 0;
};
