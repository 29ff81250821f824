// jsPsych's ParameterType for the build's own steps, which run in Node,
// where jsPsych's module cannot be loaded (it needs a browser's window):
// each member is its own name, as the declarations write it.

export const ParameterType = new Proxy({}, {get: (members, name) => name});
