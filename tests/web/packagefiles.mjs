// A package of the page (web/packages.py: a little-endian u32, that many bytes of JSON listing
// each file's path and size, then the files' bytes) served with one of its files changed in place.
export function changeInPackage(context, data, name, change) {
  return context.route(`**/${data}`, async (route) => {
    const answer = await route.fetch();
    const body = Buffer.from(await answer.body());
    let at = 4 + body.readUInt32LE(0);
    for (const [path, bytes] of JSON.parse(body.subarray(4, at).toString()).files) {
      if (path.endsWith(`/${name}`)) change(body.subarray(at, at + bytes));
      at += bytes;
    }
    const headers = Object.fromEntries(Object.entries(answer.headers()).filter(([k]) => !/^content-(encoding|length)$/.test(k)));
    await route.fulfill({ status: answer.status(), headers, body });
  });
}
