/*
 * One EffectHooks for the whole process, made on the first call; every caller reads and fills the
 * same entries.
 */
#include "pipeline/effect_hooks.h"

namespace quiltara::pipeline {

EffectHooks& effectHooks()
{
    static EffectHooks hooks;
    return hooks;
}

} // namespace quiltara::pipeline
