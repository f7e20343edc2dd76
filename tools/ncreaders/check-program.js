// check-program.js FILE [CUT_LENGTH [SEGMENTS]]: reads a word-address program with two outside readers. Every line must
// tokenise with gcode-parser; then, after mapping the controller's own words (G70/G71 to G20/G21; "%",
// P, M79, M70/M71, M14/M15 and G103 lines to comments; absolute I/J made incremental), gcode-toolpath
// replays it and the length of its cutting moves must equal CUT_LENGTH within 0.1 %. With SEGMENTS the
// moves of the cutting torch are written there, one "x1 y1 x2 y2" a line, arcs as chords that stray at most
// 0.0001: the controller switches its torch on with M04 and off with M03, which the readers take as the
// spindle's words, and its marker with M08 and M07 (their coolant's), whose strokes are left out.
// With --within W H every point the head is sent to, rapid or cutting, must lie on a W x H sheet whose corner is
// the origin (whichever corner, either way round): a move to a missing value (X2147483647) or off the sheet fails.
'use strict';
const fs = require('fs');
let parseLine;
let Toolpath;
try {
    ({ parseLine } = require('gcode-parser'));
    Toolpath = require('gcode-toolpath');
} catch (missing) {
    // tools/setup could not install them (it said so): the check is skipped, not failed.
    console.log(`the outside readers are not installed (${missing.code || missing.message}): skipped`);
    process.exit(77);
}

const args = process.argv.slice(2);
let within;
const withinAt = args.indexOf('--within');
if (withinAt >= 0) {
    within = args.slice(withinAt + 1, withinAt + 3).map(Number);
    args.splice(withinAt, 3);
}
const [file, expected, segmentsFile] = args;
let outside = 0;
let reachX = 0;
let reachY = 0;
const segments = [];
const lines = fs.readFileSync(file, 'latin1').split(/\r?\n/);
let failures = 0;
const mapped = [];
let absolute = true;
let x = 0;
let y = 0;
lines.forEach((line, index) => {
    if (line === '')
        return;
    const parsed = parseLine(line);
    if (!parsed || !Array.isArray(parsed.words) || (parsed.words.length === 0 && !/^\(.*\)$|^%$/.test(line))) {
        console.log(`${file}:${index + 1}: gcode-parser finds no words in "${line}"`);
        failures++;
    }
    if (/^%$|^P\d+$|^M7[019]\b|^M1[45]$|^G103\b/.test(line)) {
        mapped.push(`(${line})`);
        return;
    }
    let out = line.replace(/^G70\b/, 'G20').replace(/^G71\b/, 'G21');
    if (/\bG90\b/.test(out) || /^G90/.test(out))
        absolute = true;
    if (/^G91/.test(out))
        absolute = false;
    const word = (letter) => {
        const m = out.match(new RegExp(letter + '(-?[0-9.]+)'));
        return m ? parseFloat(m[1]) : undefined;
    };
    const nx = word('X');
    const ny = word('Y');
    if (absolute && /^(G4[012])?G0?[23](?![0-9])/.test(out)) {
        const i = word('I');
        const j = word('J');
        if (i !== undefined)
            out = out.replace(/I-?[0-9.]+/, 'I' + (i - x).toFixed(6));
        if (j !== undefined)
            out = out.replace(/J-?[0-9.]+/, 'J' + (j - y).toFixed(6));
    }
    if (!/^\(/.test(out) && (nx !== undefined || ny !== undefined) && !/^G92/.test(out)) {
        x = absolute ? (nx !== undefined ? nx : x) : x + (nx || 0);
        y = absolute ? (ny !== undefined ? ny : y) : y + (ny || 0);
        const longer = within ? Math.max(within[0], within[1]) + 0.5 : 0;
        if (within && (!(Math.abs(x) <= longer) || !(Math.abs(y) <= longer))) {
            if (outside++ < 5)
                console.log(`${file}:${index + 1}: "${line}" sends the head to ${x} ${y}, off the ${within[0]} x ${within[1]} sheet`);
            failures++;
        } else if (within) {
            reachX = Math.max(reachX, Math.abs(x));
            reachY = Math.max(reachY, Math.abs(y));
        }
    }
    mapped.push(out);
});

let cut = 0;
// A program that never switches a torch (no M04) has all its feed moves counted as cutting.
const switchesTorch = lines.some((line) => /^M0?4$/.test(line.trim()));
const torchOn = (modal) => !switchesTorch || modal.spindle === 'M4';
const toolpath = new Toolpath({
    addLine: (modal, v1, v2) => {
        if (modal.motion === 'G1') {
            cut += Math.hypot(v2.x - v1.x, v2.y - v1.y);
            if (torchOn(modal))
                segments.push([v1.x, v1.y, v2.x, v2.y]);
        }
    },
    addArcCurve: (modal, v1, v2, v0) => {
        const r = Math.hypot(v1.x - v0.x, v1.y - v0.y);
        let a1 = Math.atan2(v1.y - v0.y, v1.x - v0.x);
        let a2 = Math.atan2(v2.y - v0.y, v2.x - v0.x);
        let sweep = modal.motion === 'G2' ? a1 - a2 : a2 - a1;
        while (sweep <= 1e-12)
            sweep += 2 * Math.PI;
        cut += r * sweep;
        const step = 2 * Math.acos(Math.max(-1, 1 - 0.0001 / Math.max(r, 1e-9)));
        const n = Math.max(2, Math.ceil(sweep / step));
        const way = modal.motion === 'G2' ? -1 : 1;
        let px = v1.x;
        let py = v1.y;
        for (let i = 1; i <= n; i++) {
            const a = a1 + way * sweep * i / n;
            const qx = v0.x + r * Math.cos(a);
            const qy = v0.y + r * Math.sin(a);
            if (torchOn(modal))
                segments.push([px, py, qx, qy]);
            px = qx;
            py = qy;
        }
    },
});
if (process.env.NCREADERS_DEBUG) console.log(mapped.join("\n"));
toolpath.loadFromStringSync(mapped.join('\n'), () => {});
console.log(`${file}: ${lines.filter((l) => l !== '').length} lines tokenised, cut length ${cut.toFixed(3)}`);
if (expected !== undefined && Math.abs(cut - Number(expected)) > Number(expected) * 0.001) {
    console.log(`${file}: cut length ${cut} differs from ${expected} by more than 0.1 %`);
    failures++;
}
if (within) {
    const [w, h] = within.map((side) => side + 0.5);
    if (!((reachX <= w && reachY <= h) || (reachX <= h && reachY <= w))) {
        console.log(`${file}: the head reaches ${reachX} x ${reachY}, more than the ${within[0]} x ${within[1]} sheet`);
        failures++;
    }
}
if (segmentsFile)
    fs.writeFileSync(segmentsFile, segments.map((s) => s.join(' ')).join('\n') + '\n');
process.exit(failures ? 1 : 0);
