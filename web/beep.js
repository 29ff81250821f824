// The system's default beep, for a character a spin edit refuses: a short
// tone, where the browser can play one.
export function beep() {
  const AudioContextClass = window.AudioContext || window.webkitAudioContext;
  if (!AudioContextClass)
    return;
  beep.context ??= new AudioContextClass();
  const tone = beep.context.createOscillator();
  const volume = beep.context.createGain();
  volume.gain.value = 0.1;
  tone.frequency.value = 800;
  tone.connect(volume).connect(beep.context.destination);
  tone.start();
  tone.stop(beep.context.currentTime + 0.1);
}
