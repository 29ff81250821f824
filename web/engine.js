// The engine, compiled to WebAssembly, as the page's handlers use it. Texts
// cross as UTF-8 bytes; a call that fails throws a Failure carrying the error
// box's text, which ends the handler where it occurred.

import createPageEngine from 'page_engine';
// The controls of the engine's text fields and numbers, in the order of its
// indices, written from the settings table with the engine's own.
import FieldOrder from 'window_fields.json';

export class Failure extends Error {
  constructor(report) {
    super(report);
    this.report = report;
  }
}

// The side of each image in pixels; ImageData holds four bytes a pixel.
export const ImageSide = 400;

export class PageEngine {
  static async load() {
    return new PageEngine(await createPageEngine());
  }

  constructor(module) {
    this.module = module;
    this.handle = module._PageEngineCreate();
    this.passed = [];
    this.imageData = [];
    this.encoder = new TextEncoder();
    // A name may begin with a byte order mark; keep it.
    this.decoder = new TextDecoder('utf-8', {ignoreBOM: true});
  }

  // The heap may grow at any call, so its view is taken afresh each time.
  input(text) {
    const bytes = this.encoder.encode(text);
    const at = this.module._PageEngineInput(this.handle, bytes.length);
    this.module.HEAPU8.set(bytes, at);
  }

  outputBytes() {
    const at = this.module._PageEngineOutputData(this.handle);
    return this.module.HEAPU8.slice(at, at + this.module._PageEngineOutputSize(this.handle));
  }

  outputText() {
    return this.decoder.decode(this.outputBytes());
  }

  check(status) {
    if (status !== 0)
      throw new Failure(this.outputText());
  }

  // What the next drawing reads, by the names of the controls: each
  // field's text (Edit1 …) and each number (RadioGroup1's item index,
  // SpinEdit1's value …). The engine keeps the texts, so only those that
  // changed cross.
  setFields(values) {
    FieldOrder.texts.forEach((control, index) => {
      const text = values[control];
      if (this.passed[index] === text)
        return;
      if (typeof text !== 'string')
        throw new TypeError(`the engine is given no text for ${control}`);
      this.input(text);
      this.check(this.module._PageEngineSetText(this.handle, index));
      this.passed[index] = text;
    });
    FieldOrder.numbers.forEach((control, index) => {
      if (!Number.isInteger(values[control]))
        throw new TypeError(`the engine is given no number for ${control}`);
      this.check(this.module._PageEngineSetNumber(this.handle, index, values[control]));
    });
  }

  drawTestFigure() {
    this.check(this.module._PageEngineDrawTestFigure(this.handle));
  }

  drawComparison() {
    this.check(this.module._PageEngineDrawComparison(this.handle));
  }

  // A field's text as a 32-bit integer; throws the conversion's failure.
  toInteger(text) {
    this.input(text);
    this.check(this.module._PageEngineConvert(this.handle));
    return this.module._PageEngineValue(this.handle);
  }

  // The pixels of image 0 (test) or 1 (comparison) as they stand, and the
  // rows from..to (to not included) that changed since the last call.
  updatedImage(image) {
    const at = this.module._PageEngineUpdateRgba(this.handle, image);
    const {buffer} = this.module.HEAPU8;
    // One ImageData an image, over the engine's pixels, made again where
    // the heap has grown: a key costs no new objects for it.
    let data = this.imageData[image];
    if (data?.data.buffer !== buffer || data.data.byteOffset !== at) {
      data = new ImageData(new Uint8ClampedArray(buffer, at, 4 * ImageSide * ImageSide), ImageSide, ImageSide);
      this.imageData[image] = data;
    }
    return {
      data,
      from: this.module._PageEngineChangedFrom(this.handle),
      to: this.module._PageEngineChangedTo(this.handle),
    };
  }

  testFigureBmp() {
    this.check(this.module._PageEngineEncodeTestFigure(this.handle));
    return this.outputBytes();
  }

  downloadName(savePath) {
    this.input(savePath);
    this.check(this.module._PageEngineNameDownload(this.handle));
    return this.outputText();
  }
}
