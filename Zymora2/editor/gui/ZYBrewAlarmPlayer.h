#pragma once

// The sound of the brew-day alarm: "alarm.wav" of the resources folder,
// played through the desktop's sound service without waiting for it. A
// missing file, no sound service or a failed play sounds nothing and says
// nothing: a brewer at the kettle still has the marked list.

// Makes this the player the recipe model's step lists ring.
void InstallBrewAlarmPlayer();
