#pragma once

// Thrown by the look-up (SaveTarget) and by the rename (TemporaryFile) when
// the name no longer leads where it did: another program saved the same name
// at the same time, or someone swapped a link in. The save starts over
// (WriteStimulusFile), and after a few seconds fails with the system's "try
// again" error.
class ENameChanged {};
