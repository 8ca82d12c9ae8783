#pragma once
// The character's frame lists: clip events pick a frame by index, the facing picks the list.
#include <cstddef>
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class ChComponents;

using SpriteList = std::vector<const engine::Sprite*>;

// One frame list of a character, shared rather than copied; reads as empty once that character is
// gone, so nothing keeps pointing into a destroyed behaviour.
class SpriteListView {
public:
    SpriteListView() = default;
    SpriteListView(const ChComponents* owner, SpriteList ChComponents::*list);

    const SpriteList& list() const;
    std::size_t size() const { return list().size(); }
    const engine::Sprite* operator[](std::size_t i) const { return list()[i]; }

private:
    engine::Ref<ChComponents> owner_;
    SpriteList ChComponents::*member_ = nullptr;
};

class ChComponents : public engine::Behaviour {
public:
    // Content.
    SpriteList spritsGoUp;
    SpriteList spritsGoDown;
    SpriteList spritsGetUp;
    SpriteList spritsGetDown;
    SpriteList spritsSleepUp;
    SpriteList spritsSleepDown;
    SpriteList spritsDieUp;
    SpriteList spritsDieDown;
    SpriteList spritsSayUp;
    SpriteList spritsSayDown;
    SpriteList spritsClimb;
    SpriteList spritsClimbUp;
    engine::ObjectRef soundStepObj;
    engine::ObjectRef soundClimbStepObj;
    engine::ObjectRef blut_1;
    engine::ObjectRef blut_2;
    engine::ObjectRef blut_3;

    // Of the character initialised last.
    static const engine::Sprite* FirstSpriteSleepUp;
    static const engine::Sprite* FirstSpriteSleepDown;
    static SpriteListView SpritsSleepUp;
    static SpriteListView SpritsSleepDown;
    static engine::ObjectRef Blut_1;
    static engine::ObjectRef Blut_2;
    static engine::ObjectRef Blut_3;
    static engine::ObjectRef Obj;

    void on_created() override { Init(); }
    void on_enabled() override;
    void Init();

    void a_SetNewSleepChSprite(int indexSprite);
    void a_SetNewSayChSprite(int indexSprite);
    void a_SetNewMoveChSprite(int indexSprite);
    void a_SetNewGetChSprite(int indexSprite);
    void a_SetNewDieChSprite(int indexSprite);
    void a_SetNewClimbChSprite(int indexSprite);
    void a_SetNewClimbUpChSprite(int indexSprite);
    void a_MoveTranslate(int option);
    void a_CreateSoundStep();
    // The walking clip plays on this object; the blood marks are the sprite's (its first child).
    void CreateBlut();
    void EndClimbUp();
    void EndClimbDown();
    void EndDamage();

    static void describe(engine::ClassBuilder<ChComponents>& c);

private:
    void Show(const SpriteList& list, int index, const char* listName);
    void ShowFacing(const SpriteList& up, const SpriteList& down, int index, const char* name);
    bool warnedNoStandingPose_ = false;
};
