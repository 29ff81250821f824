// jsPsych ends a trial from outside (abortExperiment(), finishTrial() called
// by the study) by emptying its display, without telling the plugin: this
// hears it, so that the trial can take away everything it added outside
// its own elements (listeners, timers, observers).

// Calls onRemoved once, when `element` has left the document after a change
// of jsPsych's display element; gives a function that stops watching.
export function watchRemoval(displayElement, element, onRemoved) {
  const observer = new MutationObserver(() => {
    if (!element.isConnected) {
      observer.disconnect();
      onRemoved();
    }
  });
  observer.observe(displayElement, {childList: true});
  return () => observer.disconnect();
}
