// The window's layout, control by control, in CSS pixels: the same places,
// sizes, captions, tab positions and fonts as the desktop window's layout
// table (window/form1_layout.cpp); the browser tests check every row against
// that table. A field's default text comes from the engine.

export const FontColours = {
  black: '#000000',
  blue: '#0000ff',
  red: '#ff0000',
  teal: '#008080',
};

export const Form1Layout = [
  // The two images and their headings.
  {kind: 'label', name: 'Label26', bounds: [0, 20, 84, 19], caption: 'テスト刺激'},
  {kind: 'image', name: 'Image1', bounds: [88, 8, 400, 400]},
  {kind: 'label', name: 'Label27', bounds: [916, 20, 76, 19], caption: '比較刺激'},
  {kind: 'image', name: 'Image2', bounds: [512, 8, 400, 400]},

  // The test figure's settings, top to bottom: caption, field, unit.
  {kind: 'label', name: 'Label16', bounds: [168, 424, 107, 19], caption: '矢羽の明るさ'},
  {kind: 'edit', name: 'Edit9', bounds: [280, 420, 57, 27], tab: 8},
  {kind: 'label', name: 'Label17', bounds: [344, 424, 117, 19], caption: '（0黒～255白）'},
  {kind: 'label', name: 'Label22', bounds: [0, 444, 169, 19], caption: '2つ上下の場合のgap'},
  {kind: 'edit', name: 'Edit12', bounds: [4, 468, 57, 27], tab: 12},
  {kind: 'label', name: 'Label23', bounds: [64, 472, 45, 19], caption: 'pixels'},
  {kind: 'label', name: 'Label14', bounds: [180, 456, 91, 19], caption: '矢羽の太さ'},
  {kind: 'edit', name: 'Edit8', bounds: [280, 452, 57, 27], tab: 7},
  {kind: 'label', name: 'Label15', bounds: [344, 456, 45, 19], caption: 'pixels'},
  {kind: 'label', name: 'Label18', bounds: [180, 484, 91, 19], caption: '矢羽の長さ'},
  {kind: 'edit', name: 'Edit10', bounds: [280, 480, 57, 27], tab: 9},
  {kind: 'label', name: 'Label19', bounds: [344, 484, 45, 19], caption: 'pixels'},
  {kind: 'label', name: 'Label20', bounds: [180, 516, 95, 19], caption: '矢羽の角度'},
  {kind: 'edit', name: 'Edit11', bounds: [280, 512, 57, 27], tab: 10},
  {kind: 'label', name: 'Label21', bounds: [344, 516, 19, 19], caption: '度'},
  {kind: 'label', name: 'Label3', bounds: [12, 548, 230, 19], caption: '被誘導領域（主線）の幅（縦）'},
  {kind: 'edit', name: 'Edit2', bounds: [280, 544, 57, 27], tab: 3, font: {colour: 'black', size: 19}},
  {kind: 'label', name: 'Label2', bounds: [344, 548, 45, 19], caption: 'pixels'},
  {kind: 'label', name: 'Label1', bounds: [12, 576, 245, 19], caption: '被誘導領域（主線）の長さ（横）'},
  {kind: 'edit', name: 'Edit1', bounds: [280, 572, 57, 27], tab: 2, font: {colour: 'blue', size: 19}},
  {kind: 'label', name: 'Label4', bounds: [344, 576, 45, 19], caption: 'pixels'},
  {kind: 'label', name: 'Label12', bounds: [12, 608, 244, 19], caption: '被誘導領域（主線）の枠の太さ'},
  {kind: 'edit', name: 'Edit7', bounds: [280, 604, 57, 27], tab: 6},
  {kind: 'label', name: 'Label13', bounds: [344, 608, 45, 19], caption: 'pixels'},
  {kind: 'label', name: 'Label8', bounds: [12, 640, 260, 19], caption: '被誘導領域（主線）の枠の明るさ'},
  {kind: 'edit', name: 'Edit5', bounds: [280, 636, 57, 27], tab: 4},
  {kind: 'label', name: 'Label10', bounds: [344, 640, 117, 19], caption: '（0黒～255白）'},
  {kind: 'label', name: 'Label9', bounds: [12, 668, 260, 19], caption: '被誘導領域（主線）の中の明るさ'},
  {kind: 'edit', name: 'Edit6', bounds: [280, 664, 57, 27], tab: 5},
  {kind: 'label', name: 'Label11', bounds: [344, 668, 117, 19], caption: '（0黒～255白）'},

  // The figure choices, items in the order of the engine's enumerations.
  {kind: 'radioGroup', name: 'RadioGroup1', bounds: [468, 572, 161, 125], caption: 'テスト図形の種類', tab: 11,
   items: ['内向図形のみ', '外向図形のみ', '2つ上下に', 'ブレンターノ型']},
  {kind: 'radioGroup', name: 'RadioGroup2', bounds: [400, 448, 153, 89], caption: '矢羽', tab: 20,
   items: ['上下あり', '上のみ', '下のみ']},

  // The comparison controls and the observer's instruction.
  {kind: 'label', name: 'Label6', bounds: [564, 428, 167, 19], caption: '比較刺激の縦の長さ'},
  {kind: 'spinEdit', name: 'SpinEdit2', bounds: [736, 420, 73, 29], tab: 15, font: {colour: 'black', size: 19}},
  {kind: 'label', name: 'Label24', bounds: [816, 428, 45, 19], caption: 'pixels'},
  {kind: 'label', name: 'Label5', bounds: [564, 464, 167, 19], caption: '比較刺激の横の長さ'},
  {kind: 'spinEdit', name: 'SpinEdit1', bounds: [736, 456, 73, 37], tab: 14, font: {colour: 'red', size: 27}},
  {kind: 'label', name: 'Label25', bounds: [816, 464, 45, 19], caption: 'pixels'},
  {kind: 'label', name: 'Label7', bounds: [564, 500, 212, 24], caption: '矢印↑↓キーで調整',
   font: {colour: 'red', size: 24}},

  // The start lengths of the comparison.
  {kind: 'label', name: 'Label29', bounds: [420, 544, 228, 19], caption: '比較刺激の横の長の初期値'},
  {kind: 'edit', name: 'Edit4', bounds: [660, 540, 57, 27], tab: 18, font: {colour: 'blue', size: 19}},
  {kind: 'label', name: 'Label30', bounds: [716, 544, 15, 19], caption: 'と'},
  {kind: 'edit', name: 'Edit13', bounds: [732, 540, 57, 27], tab: 19, font: {colour: 'blue', size: 19}},
  {kind: 'label', name: 'Label31', bounds: [796, 544, 45, 19], caption: 'pixels'},

  // The buttons.
  {kind: 'bitBtn', name: 'BitBtn1', bounds: [888, 568, 109, 53], caption: '閉じる(&C)', tab: 0},
  {kind: 'button', name: 'Button1', bounds: [880, 432, 121, 85], caption: '次の試行', tab: 1,
   font: {colour: 'black', size: 27}},
  {kind: 'button', name: 'Button2', bounds: [624, 340, 173, 41], caption: '比較刺激図形描画', tab: 13, hidden: true},
  {kind: 'button', name: 'Button3', bounds: [680, 584, 157, 37], caption: 'テスト刺激を保存', tab: 16},

  // Where the test figure is saved.
  {kind: 'label', name: 'Label28', bounds: [680, 624, 154, 19], caption: '保存先とファイル名'},
  {kind: 'edit', name: 'Edit3', bounds: [680, 644, 249, 27], tab: 17},
  {kind: 'label', name: 'Label32', bounds: [680, 676, 251, 19], caption: 'データの保存機能はありません',
   font: {colour: 'teal', size: 19}},
];
