#pragma once

// Registers "Prefabs/Enemies/Fulguros": the body, its spiral, circle and aimed guns, the charge, the
// strike point, the two shards, the three light beams, the hit boxes and three phases, and the shard
// impact effect "Fulguros_Crystal_HiT".
void RegisterFulgurosTemplate();
