#pragma once
// Switches the starting branch of a set of talkers at once.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Brancher : public engine::Behaviour {
public:
    // Content.
    char16_t IndexBrancher = u'0';
    std::string NewBranchName;
    std::vector<engine::ObjectRef> RebranchObjs;

    void Rebranch();

    static void describe(engine::ClassBuilder<Brancher>& c);
};
