// floor.js: asks for a lock as soon as it runs, as the game's page does, and paints the canvas once the browser has answered.
navigator.locks.request('brellwin-floor', { ifAvailable: true }, () => {
  performance.mark('brellwin-lock-answered');
  const context = document.getElementById('Field').getContext('2d');
  context.fillStyle = '#008000';
  context.fillRect(0, 0, 450, 350);
  requestAnimationFrame(() => performance.mark('brellwin-first-frame'));
});
