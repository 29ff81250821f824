// The plugin's drawing parameters and where the engine takes each: a field
// of the desktop window (Edit1 .. Edit13, whose text the engine converts)
// or one of its choices (engine.setFields). Their defaults are the window's,
// read from the engine when the plugin is built (window_defaults.js).

// The drawing parameters that are integers, in the window's reading order.
export const IntegerParameters = [
  {name: 'main_length', field: 1, description: 'Length of the main line, in pixels.'},
  {name: 'main_width', field: 2, description: 'Width of the main line, in pixels; 1 or less draws a one-pixel line, more a bar.'},
  {name: 'frame_brightness', field: 5, description: 'Grey level of the main line\'s frame, 0 black to 255 white.'},
  {name: 'fill_brightness', field: 6, description: 'Grey level inside the main line, 0 black to 255 white.'},
  {name: 'fin_brightness', field: 9, description: 'Grey level of the fins, 0 black to 255 white.'},
  {name: 'frame_thickness', field: 7, description: 'Width of the frame\'s pen, in pixels; 0 or less draws no frame.'},
  {name: 'fin_thickness', field: 8, description: 'Width of the fins\' pen, in pixels; 0 or less draws no fins.'},
  {name: 'fin_length', field: 10, description: 'Length of one fin, in pixels.'},
  {name: 'fin_angle', field: 11, description: 'Angle between a fin and the main line, in degrees.'},
  {name: 'pair_gap', field: 12, description: 'Vertical distance between the two figures of the stacked pair, in pixels.'},
  {name: 'comparison_height', choice: 'comparisonHeight', description: 'Height of the comparison line, in pixels.'},
];

// The window's radio items in their order: a choice's index is its place.
export const Kinds = ['inward', 'outward', 'stacked', 'brentano'];
export const FinPlacements = ['both', 'top', 'bottom'];

// The window's two start lengths of the comparison.
export const StartLengthFields = [4, 13];

// The number of the window's fields, Edit1 .. Edit13.
export const FieldCount = 13;
