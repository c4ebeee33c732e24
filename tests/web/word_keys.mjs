// Finds the message keys that the page's scripts ask for, by reading their
// source: every call of say() or put() from words.js, and of every function
// that hands one of its parameters on to them as the key (found the same
// way, across the modules' imports), with the key argument followed back
// to the literals it can be: conditional branches, constant tables, the
// parameters of the function it is in (then at each call of that function).
// Where a key comes out of data the reading cannot follow (rows of a table,
// a callback's destructured parameter), the module's records are taken
// instead: the string literals that stand in array literals which are not
// themselves a named constant, such as ['linkSpeedRefused', {}].
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';

import { parse } from 'acorn';

const kSeeds = { say: 0, put: 1 };  // words.js's functions and their key argument

function children(node) {
  const found = [];
  for (const [name, value] of Object.entries(node)) {
    if (name === 'parent') continue;
    if (Array.isArray(value)) found.push(...value.filter((v) => v && typeof v.type === 'string'));
    else if (value && typeof value.type === 'string') found.push(value);
  }
  return found;
}

// Every node, each with its parent.
function nodesOf(root) {
  const all = [];
  const visit = (node, parent) => {
    node.parent = parent;
    all.push(node);
    for (const child of children(node)) visit(child, node);
  };
  visit(root, null);
  return all;
}

const isFunction = (node) => /Function/.test(node.type);

// The names a parameter pattern binds, each with whether it is the pattern
// itself (a plain parameter) or part of a destructuring.
function boundNames(pattern, plain = true) {
  if (!pattern) return [];
  if (pattern.type === 'Identifier') return [[pattern.name, plain]];
  if (pattern.type === 'AssignmentPattern') return boundNames(pattern.left, plain);
  if (pattern.type === 'RestElement') return boundNames(pattern.argument, false);
  if (pattern.type === 'ArrayPattern') return pattern.elements.flatMap((e) => boundNames(e, false));
  if (pattern.type === 'ObjectPattern') {
    return pattern.properties.flatMap((p) => boundNames(p.value ?? p.argument, false));
  }
  return [];
}

// The name a function is known by in its module, if any.
function functionName(fn) {
  if (fn.id) return fn.id.name;
  const parent = fn.parent;
  if (parent?.type === 'VariableDeclarator' && parent.id.type === 'Identifier') return parent.id.name;
  return null;
}

function readModule(file) {
  const source = readFileSync(file, 'utf8');
  const ast = parse(source, { ecmaVersion: 'latest', sourceType: 'module', locations: true });
  const nodes = nodesOf(ast);
  const imports = new Map();  // local name -> [module file, exported name]
  for (const node of ast.body.filter((n) => n.type === 'ImportDeclaration')) {
    const from = path.resolve(path.dirname(file), node.source.value);
    for (const s of node.specifiers) imports.set(s.local.name, [from, s.imported?.name ?? 'default']);
  }
  return { file, source, nodes, imports };
}

// The variable declarator for `name` seen from `node`: in the nearest
// enclosing function (or the module) that declares it.
function declaratorOf(module, node, name) {
  const scopes = [];
  for (let n = node.parent; n; n = n.parent) if (isFunction(n) || n.type === 'Program') scopes.push(n);
  for (const scope of scopes) {
    const found = module.nodes.find((d) => d.type === 'VariableDeclarator' && d.id.type === 'Identifier' &&
      d.id.name === name && enclosingScope(d) === scope);
    if (found) return found;
  }
  return null;
}

function enclosingScope(node) {
  let n = node.parent;
  while (n && !isFunction(n) && n.type !== 'Program') n = n.parent;
  return n;
}

// The parameter `name` of the function nearest to `node` that has one.
function parameterOf(node, name) {
  for (let n = node.parent; n; n = n.parent) {
    if (!isFunction(n)) continue;
    for (const [index, param] of n.params.entries()) {
      const hit = boundNames(param).find(([bound]) => bound === name);
      if (hit) return { fn: n, index, plain: hit[1] };
    }
  }
  return null;
}

export function scanWordKeys(pageDirectory) {
  const files = readdirSync(pageDirectory).filter((f) => f.endsWith('.js') && f !== 'words.js');
  const modules = files.map((f) => readModule(path.join(pageDirectory, f)));
  const wordsFile = path.join(pageDirectory, 'words.js');
  const keyArgument = new Map();  // "file#name" -> index of the key argument
  for (const [name, index] of Object.entries(kSeeds)) keyArgument.set(`${wordsFile}#${name}`, index);

  const keys = new Map();  // key -> where it is asked for
  const unfollowed = [];  // "file:line: source" of key arguments not followed to literals
  const where = (module, node) =>
    `${path.basename(module.file)}:${node.loc.start.line}: ${module.source.slice(node.start, node.end)}`;

  // Follows `expression` back to the literals it can be; returns false
  // where it cannot. A key that is a parameter makes its function one
  // that takes a key there.
  function follow(module, expression, at, seen = new Set()) {
    if (seen.has(expression)) return true;
    seen.add(expression);
    switch (expression.type) {
      case 'Literal':
        if (typeof expression.value !== 'string') return false;
        if (!keys.has(expression.value)) keys.set(expression.value, at);
        return true;
      case 'ConditionalExpression':
        return [expression.consequent, expression.alternate].map((e) => follow(module, e, at, seen)).every(Boolean);
      case 'LogicalExpression':
        return [expression.left, expression.right].map((e) => follow(module, e, at, seen)).every(Boolean);
      case 'ArrayExpression':
        return expression.elements.filter(Boolean).map((e) => follow(module, e, at, seen)).every(Boolean);
      case 'ObjectExpression':
        return expression.properties.map((p) => follow(module, p.value ?? p.argument, at, seen)).every(Boolean);
      case 'MemberExpression':
        return follow(module, expression.object, at, seen);
      case 'Identifier': {
        const param = parameterOf(expression, expression.name);
        if (param) {
          const name = param.plain ? functionName(param.fn) : null;
          if (!name) return false;
          const id = `${module.file}#${name}`;
          if (!keyArgument.has(id)) {
            keyArgument.set(id, param.index);
            changed = true;
          }
          return true;
        }
        const declarator = declaratorOf(module, expression, expression.name);
        return declarator?.init ? follow(module, declarator.init, at, seen) : false;
      }
      default:
        return false;
    }
  }

  // The function a call calls, as "file#name".
  function calleeOf(module, call) {
    if (call.callee.type !== 'Identifier') return null;
    const name = call.callee.name;
    if (module.imports.has(name)) {
      const [from, exported] = module.imports.get(name);
      return `${from}#${exported}`;
    }
    return `${module.file}#${name}`;
  }

  let changed = true;
  const unfollowedModules = new Set();
  while (changed) {
    changed = false;
    unfollowed.length = 0;
    for (const module of modules) {
      for (const call of module.nodes.filter((n) => n.type === 'CallExpression')) {
        const index = keyArgument.get(calleeOf(module, call));
        const argument = index === undefined ? null : call.arguments[index];
        if (argument && !follow(module, argument, where(module, call))) {
          unfollowed.push(where(module, argument));
          unfollowedModules.add(module);
        }
      }
    }
  }

  // The records of the modules whose keys come out of data.
  for (const module of unfollowedModules) {
    for (const array of module.nodes.filter((n) => n.type === 'ArrayExpression')) {
      if (array.parent.type === 'VariableDeclarator') continue;
      for (const element of array.elements.filter(Boolean)) {
        const branches = element.type === 'ConditionalExpression' ? [element.consequent, element.alternate] : [element];
        for (const literal of branches.filter((b) => b.type === 'Literal' && typeof b.value === 'string')) {
          if (!keys.has(literal.value)) keys.set(literal.value, `${where(module, array)} (a record)`);
        }
      }
    }
  }
  const functions = [...keyArgument.keys()].map((id) => `${path.basename(id.split('#')[0])} ${id.split('#')[1]}`);
  return { keys, unfollowed: [...new Set(unfollowed)], functions };
}
