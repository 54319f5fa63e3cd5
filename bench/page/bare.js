// bare.js: one 4x4 square moved across a green canvas every 50 ms, and nothing else.
const context = document.getElementById('Field').getContext('2d');
context.fillStyle = '#008000';
context.fillRect(0, 0, 450, 350);
let x = 20;
setInterval(() => {
  context.fillStyle = '#008000';
  context.fillRect(x, 100, 4, 4);
  x = x >= 420 ? 20 : x + 1;
  context.fillStyle = '#ffffff';
  context.fillRect(x, 100, 4, 4);
}, 50);
