// surface_module.mjs: the field's backing image, surface.js, loaded under node with the one part of the browser it needs.
globalThis.ImageData ??= class ImageData {
  constructor(width, height) {
    this.width = width;
    this.height = height;
    this.data = new Uint8ClampedArray(width * height * 4);
  }
};

export const { Surface } = await import('../page/surface.js');
