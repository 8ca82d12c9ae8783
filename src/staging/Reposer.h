#pragma once
// Restages a room: a set of objects gives way to another. One object may carry several, told
// apart by their index.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Reposer : public engine::Behaviour {
public:
    // Content.
    int IndexRepos = 0;
    std::vector<engine::ObjectRef> OldObjects;
    std::vector<engine::ObjectRef> NewObjects;

    // Runs the first Reposer of this object whose IndexRepos is `index`.
    void Repos(int index);

    static void describe(engine::ClassBuilder<Reposer>& c);

private:
    void Replace();
};
