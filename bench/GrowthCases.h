#pragma once

// Registers the growth cases: 1,000 and 10,000 recipes, and 100,000 when
// `large` (the --large option).
void RegisterGrowthCases(bool large);
