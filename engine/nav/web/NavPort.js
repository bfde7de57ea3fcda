// The browser build's navigation: the game's meshes and crowd on the page's
// Recast/Detour module (the npm package @recast-navigation/wasm, loaded
// before the game starts by NavPortLoad.js into Module.recast). The game's
// C++ (NavMeshWeb.cpp, NavCrowdWeb.cpp) calls these by handle; numbers cross
// as 32-bit floats in the game's memory, exactly as Detour keeps them.
//
// The port's path corridor offers only init and reset, so the two corridor
// steps the crowd needs beyond that (movePosition, moveTargetPosition) are
// Detour's own, step for step, over the corridor's memory in the port:
// a dtPathCorridor is {float pos[3]; float target[3]; dtPolyRef* path;
// int npath; int maxPath}, checked on a crowd's first agent.
mergeInto(LibraryManager.library, {
  $StwNav: {
    R: null,
    next: 1,
    meshes: {},
    crowds: {},
    built: null,
    port: function () {
      if (!StwNav.R) {
        StwNav.R = Module['recast'];
        if (!StwNav.R) throw new Error('navigation: the Recast/Detour module is not loaded');
      }
      return StwNav.R;
    },
    vec: function (ptr) { return [HEAPF32[ptr >> 2], HEAPF32[(ptr >> 2) + 1], HEAPF32[(ptr >> 2) + 2]]; },
    put: function (ptr, v) {
      HEAPF32[ptr >> 2] = v[0];
      HEAPF32[(ptr >> 2) + 1] = v[1];
      HEAPF32[(ptr >> 2) + 2] = v[2];
    },
    failed: function (status) { return (status & 0x80000000) !== 0; },
    dist2D: function (a, b) {
      var f = Math.fround, dx = f(b[0] - a[0]), dz = f(b[2] - a[2]);
      return f(f(dx * dx) + f(dz * dz));
    },
    // The port's memory is read afresh each time: it may grow.
    corridor: function (c, slot) {
      var R = StwNav.R, ag = c.crowd.getEditableAgent(slot), p = R.getPointer(ag.get_corridor());
      return {
        ptr: p,
        pos: function () { return [R.HEAPF32[p >> 2], R.HEAPF32[(p >> 2) + 1], R.HEAPF32[(p >> 2) + 2]]; },
        setPos: function (v) { for (var i = 0; i < 3; ++i) R.HEAPF32[(p >> 2) + i] = v[i]; },
        target: function () { return [R.HEAPF32[(p + 12) >> 2], R.HEAPF32[(p + 16) >> 2], R.HEAPF32[(p + 20) >> 2]]; },
        setTarget: function (v) { for (var i = 0; i < 3; ++i) R.HEAPF32[((p + 12) >> 2) + i] = v[i]; },
        path: function () { return R.HEAPU32[(p + 24) >> 2]; },
        npath: function () { return R.HEAP32[(p + 28) >> 2]; },
        setNpath: function (n) { R.HEAP32[(p + 28) >> 2] = n; },
        maxPath: function () { return R.HEAP32[(p + 32) >> 2]; },
        poly: function (i) { return R.HEAPU32[(R.HEAPU32[(p + 24) >> 2] >> 2) + i]; },
        setPoly: function (i, ref) { R.HEAPU32[(R.HEAPU32[(p + 24) >> 2] >> 2) + i] = ref; },
      };
    },
    visited: function (arr) {
      var out = [];
      for (var i = 0; i < arr.size; ++i) out.push(arr.get(i) >>> 0);
      return out;
    },
  },

  stw_navmesh_open__deps: ['$StwNav'],
  stw_navmesh_open: function (tile, size) {
    var R = StwNav.port();
    var bytes = new R.UnsignedCharArray();
    bytes.copy(Array.prototype.slice.call(HEAPU8.subarray(tile, tile + size)), size);
    var mesh = new R.NavMesh();
    if (!mesh.initSolo(bytes)) {
      R.destroy(mesh);
      return 0;
    }
    var query = new R.NavMeshQuery();
    if (StwNav.failed(query.init(mesh, 2048))) {
      R.destroy(query);
      mesh.destroy();
      return 0;
    }
    var h = StwNav.next++;
    StwNav.meshes[h] = {mesh: mesh, query: query, filter: new R.dtQueryFilter(),
                        ref: new R.UnsignedIntRef(), point: new R.Vec3(), over: new R.BoolRef()};
    return h;
  },

  stw_navmesh_close__deps: ['$StwNav'],
  stw_navmesh_close: function (h) {
    var m = StwNav.meshes[h], R = StwNav.R;
    if (!m) return;
    delete StwNav.meshes[h];
    [m.filter, m.ref, m.point, m.over].forEach(function (o) { R.destroy(o); });
    m.query.destroy();
    m.mesh.destroy();
  },

  // The nearest polygon's reference (0: none), its point at `out`.
  stw_navmesh_nearest__deps: ['$StwNav'],
  stw_navmesh_nearest: function (h, center, extents, out) {
    var m = StwNav.meshes[h];
    m.ref.value = 0;
    var status = m.query.findNearestPoly(StwNav.vec(center), StwNav.vec(extents), m.filter, m.ref, m.point, m.over);
    if (StwNav.failed(status) || !m.ref.value) return 0;
    StwNav.put(out, [m.point.x, m.point.y, m.point.z]);
    return m.ref.value;
  },

  // The corners of the walk from start to end (their references given), at
  // most `most`, written to `out`; their count. `partial` is set when the
  // walk ends as close as it gets, its end then clamped to its last polygon.
  stw_navmesh_path__deps: ['$StwNav'],
  stw_navmesh_path: function (h, startRef, endRef, start, end, out, most, partial) {
    var m = StwNav.meshes[h], R = StwNav.R;
    var polys = new R.UnsignedIntArray();
    var straight = new R.FloatArray(), flags = new R.UnsignedCharArray(), refs = new R.UnsignedIntArray();
    var count = new R.IntRef(), clamped = new R.Vec3(), over = new R.BoolRef();
    try {
      var from = StwNav.vec(start), to = StwNav.vec(end);
      m.query.findPath(startRef >>> 0, endRef >>> 0, from, to, m.filter, polys, most);
      var n = polys.size;
      if (n === 0) return 0;
      if ((polys.get(n - 1) >>> 0) !== (endRef >>> 0)) {
        HEAP32[partial >> 2] = 1;
        if (!StwNav.failed(m.query.closestPointOnPoly(polys.get(n - 1), to, clamped, over)))
          to = [clamped.x, clamped.y, clamped.z];
      }
      // The port writes the corners into the arrays as they are: room first.
      straight.resize(3 * most);
      flags.resize(most);
      refs.resize(most);
      m.query.findStraightPath(from, to, polys, straight, flags, refs, count, most, 0);
      var k = count.value;
      for (var i = 0; i < 3 * k; ++i) HEAPF32[(out >> 2) + i] = straight.get(i);
      return k;
    } finally {
      [polys, straight, flags, refs].forEach(function (a) { a.free(); R.destroy(a); });
      [count, clamped, over].forEach(function (o) { R.destroy(o); });
    }
  },

  // Builds a tile as NavMesh::Build does on the desktop, from the input laid
  // out by NavMeshWeb.cpp: verts, tris, the walls' footprints and the numbers.
  // The tile's size (its bytes kept for stw_navmesh_take), or minus the
  // failed step.
  stw_navmesh_build__deps: ['$StwNav'],
  stw_navmesh_build: function (verts, nverts, tris, ntris, walls, nwalls, numbers) {
    var R = StwNav.port();
    var f = function (i) { return HEAPF32[(numbers >> 2) + i]; };
    var cs = f(0), ch = f(1), slope = f(2), walkableHeight = f(3), walkableClimb = f(4), walkableRadius = f(5);
    var maxEdgeLen = f(6), maxError = f(7), minRegion = f(8), mergeRegion = f(9), nvp = f(10);
    var width = f(11), height = f(12), bmin = StwNav.vec(numbers + 13 * 4), bmax = StwNav.vec(numbers + 16 * 4);
    var agentHeight = f(19), agentRadius = f(20), agentClimb = f(21);
    var rc = new R.Recast(), ctx = new R.rcContext();
    var v = new R.FloatArray(), t = new R.IntArray(), areas = new R.UnsignedCharArray(), wall = new R.FloatArray();
    var solid = null, chf = null, cset = null, pmesh = null, params = null, builder = null;
    try {
      v.copy(Array.prototype.slice.call(HEAPF32.subarray(verts >> 2, (verts >> 2) + 3 * nverts)), 3 * nverts);
      t.copy(Array.prototype.slice.call(HEAP32.subarray(tris >> 2, (tris >> 2) + 3 * ntris)), 3 * ntris);
      areas.resize(ntris);
      for (var i = 0; i < ntris; ++i) areas.set(i, 0);
      solid = rc.allocHeightfield();
      if (!rc.createHeightfield(ctx, solid, width, height, bmin, bmax, cs, ch)) return -4;
      rc.markWalkableTriangles(ctx, slope, v, nverts, t, ntris, areas);
      if (!rc.rasterizeTriangles(ctx, v, nverts, t, areas, ntris, solid, walkableClimb)) return -4;
      chf = rc.allocCompactHeightfield();
      if (!rc.buildCompactHeightfield(ctx, walkableHeight, walkableClimb, solid, chf)) return -5;
      rc.freeHeightfield(solid);
      solid = null;
      for (var w = 0; w < nwalls; ++w) {
        wall.copy(Array.prototype.slice.call(HEAPF32.subarray((walls >> 2) + 12 * w, (walls >> 2) + 12 * w + 12)), 12);
        rc.markConvexPolyArea(ctx, wall, 4, bmin[1], bmax[1], 0, chf);
      }
      if (!rc.erodeWalkableArea(ctx, walkableRadius, chf)) return -6;
      if (!rc.buildRegionsMonotone(ctx, chf, 0, minRegion, mergeRegion)) return -7;
      cset = rc.allocContourSet();
      if (!rc.buildContours(ctx, chf, maxError, maxEdgeLen, cset, R.RC_CONTOUR_TESS_WALL_EDGES)) return -8;
      pmesh = rc.allocPolyMesh();
      if (!rc.buildPolyMesh(ctx, cset, nvp, pmesh)) return -8;
      var npolys = pmesh.get_npolys();
      if (npolys === 0) return -10;
      // The default query filter refuses flag 0.
      for (var p = 0; p < npolys; ++p) pmesh.set_flags(p, 1);
      params = new R.dtNavMeshCreateParams();
      builder = new R.DetourNavMeshBuilder();
      builder.setPolyMeshCreateParams(params, pmesh);
      params.set_walkableHeight(agentHeight);
      params.set_walkableRadius(agentRadius);
      params.set_walkableClimb(agentClimb);
      for (var k = 0; k < 3; ++k) {
        params.set_bmin(k, pmesh.get_bmin(k));
        params.set_bmax(k, pmesh.get_bmax(k));
      }
      params.set_cs(cs);
      params.set_ch(ch);
      params.set_buildBvTree(true);
      var made = builder.createNavMeshData(params);
      if (!made.success) return -9;
      var data = made.navMeshData, size = data.size, bytes = new Uint8Array(size);
      for (var b = 0; b < size; ++b) bytes[b] = data.get(b);
      data.free();
      StwNav.built = {bytes: bytes, polys: npolys, verts: pmesh.get_nverts()};
      return size;
    } finally {
      if (solid) rc.freeHeightfield(solid);
      if (chf) rc.freeCompactHeightfield(chf);
      if (cset) rc.freeContourSet(cset);
      if (pmesh) rc.freePolyMesh(pmesh);
      [v, t, areas, wall].forEach(function (a) { a.free(); R.destroy(a); });
      [params, builder, ctx, rc].forEach(function (o) { if (o) R.destroy(o); });
    }
  },

  stw_navmesh_take__deps: ['$StwNav'],
  stw_navmesh_take: function (out) {
    HEAPU8.set(StwNav.built.bytes, out);
    StwNav.built = null;
  },

  // A crowd on mesh `h` (0 when it cannot start), its avoidance qualities
  // from `quality` (four of divs, rings, depth).
  stw_crowd_open__deps: ['$StwNav'],
  stw_crowd_open: function (h, maxAgents, maxRadius, quality) {
    var R = StwNav.port(), m = StwNav.meshes[h];
    var crowd = new R.dtCrowd();
    if (!crowd.init(maxAgents, maxRadius, m.mesh.getNavMesh())) {
      R.destroy(crowd);
      return 0;
    }
    for (var i = 0; i < 4; ++i) {
      var p = crowd.getObstacleAvoidanceParams(i);
      p.velBias = 0.5;
      p.adaptiveDivs = HEAPU8[quality + 3 * i];
      p.adaptiveRings = HEAPU8[quality + 3 * i + 1];
      p.adaptiveDepth = HEAPU8[quality + 3 * i + 2];
      crowd.setObstacleAvoidanceParams(i, p);
    }
    var c = StwNav.next++;
    StwNav.crowds[c] = {crowd: crowd, mesh: m, params: new R.dtCrowdAgentParams(),
                        visited: new R.UnsignedIntArray(), result: new R.Vec3(), height: new R.FloatRef()};
    return c;
  },

  stw_crowd_close__deps: ['$StwNav'],
  stw_crowd_close: function (c) {
    var k = StwNav.crowds[c], R = StwNav.R;
    if (!k) return;
    delete StwNav.crowds[c];
    k.visited.free();
    [k.params, k.visited, k.result, k.height, k.crowd].forEach(function (o) { R.destroy(o); });
  },

  $StwNavParams__deps: ['$StwNav'],
  $StwNavParams: function (k, ptr) {
    var f = function (i) { return HEAPF32[(ptr >> 2) + i]; };
    var p = k.params;
    p.radius = f(0);
    p.height = f(1);
    p.maxAcceleration = f(2);
    p.maxSpeed = f(3);
    p.pathOptimizationRange = f(4);
    p.collisionQueryRange = f(5);
    p.separationWeight = f(6);
    // Anticipate turns, optimise visibility and topology; avoidance and
    // separation when it keeps apart from the others.
    p.updateFlags = 1 | 8 | 16 | (f(7) ? 2 | 4 : 0);
    p.obstacleAvoidanceType = 2;
    p.queryFilterType = 0;
    return p;
  },

  stw_crowd_add__deps: ['$StwNav', '$StwNavParams'],
  stw_crowd_add: function (c, pos, params) {
    var k = StwNav.crowds[c];
    var slot = k.crowd.addAgent(StwNav.vec(pos), StwNavParams(k, params));
    if (slot >= 0 && !k.checked) {
      // A new agent is active and walking (its first two bytes, before the
      // partial flag read in stw_crowd_agent), and its corridor holds one
      // polygon at its place, out of the crowd's 256: anything else means
      // another layout of the agent or its corridor.
      var R = StwNav.R, ag = k.crowd.getAgent(slot), p = R.getPointer(ag);
      var cor = StwNav.corridor(k, slot), at = cor.pos();
      if (R.HEAPU8[p] !== 1 || R.HEAPU8[p + 1] !== ag.state || cor.npath() !== 1 || cor.maxPath() !== 256 ||
          at[0] !== ag.get_npos(0) || at[2] !== ag.get_npos(2))
        throw new Error('navigation: the Recast/Detour module lays out its crowd agents otherwise');
      k.checked = true;
    }
    return slot;
  },

  stw_crowd_remove__deps: ['$StwNav'],
  stw_crowd_remove: function (c, slot) { StwNav.crowds[c].crowd.removeAgent(slot); },

  $StwNavScale: function (ag, k) {
    var f = Math.fround;
    for (var i = 0; i < 3; ++i) {
      ag.set_vel(i, f(ag.get_vel(i) * k));
      ag.set_nvel(i, f(ag.get_nvel(i) * k));
      ag.set_dvel(i, f(ag.get_dvel(i) * k));
    }
  },

  stw_crowd_params__deps: ['$StwNav', '$StwNavParams', 'stw_crowd_limit_speed'],
  stw_crowd_params: function (c, slot, params) {
    var k = StwNav.crowds[c];
    k.crowd.updateAgentParameters(slot, StwNavParams(k, params));
    // A lower speed holds from now on, not after braking.
    _stw_crowd_limit_speed(c, slot);
  },

  // A velocity above the agent's top speed brought down to it.
  stw_crowd_limit_speed__deps: ['$StwNav', '$StwNavScale'],
  stw_crowd_limit_speed: function (c, slot) {
    var ag = StwNav.crowds[c].crowd.getEditableAgent(slot), f = Math.fround;
    var x = ag.get_vel(0), y = ag.get_vel(1), z = ag.get_vel(2);
    var speed = f(Math.sqrt(f(f(f(x * x) + f(y * y)) + f(z * z))));
    var most = ag.params.maxSpeed;
    if (speed > most) StwNavScale(ag, speed > 0 ? f(most / speed) : 0);
  },

  stw_crowd_halt__deps: ['$StwNav'],
  stw_crowd_halt: function (c, slot) {
    var ag = StwNav.crowds[c].crowd.getEditableAgent(slot);
    for (var i = 0; i < 3; ++i) {
      ag.set_vel(i, 0);
      ag.set_nvel(i, 0);
      ag.set_dvel(i, 0);
    }
  },

  stw_crowd_request__deps: ['$StwNav'],
  stw_crowd_request: function (c, slot, ref, pos) {
    return StwNav.crowds[c].crowd.requestMoveTarget(slot, ref >>> 0, StwNav.vec(pos)) ? 1 : 0;
  },

  stw_crowd_reset_target__deps: ['$StwNav'],
  stw_crowd_reset_target: function (c, slot) { StwNav.crowds[c].crowd.resetMoveTarget(slot); },

  // Detour's dtPathCorridor::moveTargetPosition with its end merge, then the
  // crowd's target taken from the corridor, as NavCrowd::MoveTarget does.
  stw_crowd_move_target__deps: ['$StwNav'],
  stw_crowd_move_target: function (c, slot, pos, slide) {
    var k = StwNav.crowds[c], ag = k.crowd.getEditableAgent(slot), to = StwNav.vec(pos);
    var f = Math.fround;
    var targetPos = [ag.get_targetPos(0), ag.get_targetPos(1), ag.get_targetPos(2)];
    if (ag.targetState !== 2 || StwNav.dist2D(to, targetPos) >= f(slide * slide)) return 0;  // 2: valid
    var cor = StwNav.corridor(k, slot), npath = cor.npath();
    if (npath === 0) return 0;
    var status = k.mesh.query.moveAlongSurface(cor.poly(npath - 1), cor.target(), to, k.mesh.filter, k.result,
                                               k.visited, 16);
    if (StwNav.failed(status)) return 0;
    var visited = StwNav.visited(k.visited);
    cor = StwNav.corridor(k, slot);
    // dtMergeCorridorEndMoved: the path up to the furthest polygon it shares
    // with the visited ones, then the visited ones past it.
    var furthestPath = -1, furthestVisited = -1;
    for (var i = 0; i < npath && furthestPath < 0; ++i)
      for (var j = visited.length - 1; j >= 0; --j)
        if (cor.poly(i) === visited[j]) {
          furthestPath = i;
          furthestVisited = j;
        }
    if (furthestPath >= 0) {
      var ppos = furthestPath + 1, vpos = furthestVisited + 1;
      var count = Math.min(visited.length - vpos, cor.maxPath() - ppos);
      for (var n = 0; n < count; ++n) cor.setPoly(ppos + n, visited[vpos + n]);
      cor.setNpath(ppos + count);
    }
    cor.setTarget([k.result.x, k.result.y, k.result.z]);
    var end = cor.target();
    if (StwNav.dist2D(end, to) >= f(1e-4)) return 0;
    for (var q = 0; q < 3; ++q) ag.set_targetPos(q, end[q]);
    ag.targetRef = cor.poly(cor.npath() - 1);
    return 1;
  },

  // Detour's dtPathCorridor::movePosition with its start merge, the agent
  // then where its corridor stands.
  stw_crowd_nudge__deps: ['$StwNav'],
  stw_crowd_nudge: function (c, slot, pos) {
    var k = StwNav.crowds[c], ag = k.crowd.getEditableAgent(slot), to = StwNav.vec(pos);
    var cor = StwNav.corridor(k, slot);
    var status = k.mesh.query.moveAlongSurface(cor.poly(0), cor.pos(), to, k.mesh.filter, k.result, k.visited, 16);
    if (!StwNav.failed(status)) {
      var visited = StwNav.visited(k.visited), nvisited = visited.length;
      cor = StwNav.corridor(k, slot);
      var npath = cor.npath(), path = [];
      for (var i = 0; i < npath; ++i) path.push(cor.poly(i));
      // dtMergeCorridorStartMoved: the visited polygons, newest first, then
      // the path past the furthest polygon it shares with them.
      var furthestPath = -1, furthestVisited = -1;
      for (var a = npath - 1; a >= 0 && furthestPath < 0; --a)
        for (var b = nvisited - 1; b >= 0; --b)
          if (path[a] === visited[b]) {
            furthestPath = a;
            furthestVisited = b;
          }
      if (furthestPath >= 0) {
        var req = nvisited - furthestVisited, orig = Math.min(furthestPath + 1, npath);
        var size = Math.max(0, npath - orig);
        if (req + size > cor.maxPath()) size = cor.maxPath() - req;
        for (var s = 0; s < size; ++s) cor.setPoly(req + s, path[orig + s]);
        for (var r = 0; r < req; ++r) cor.setPoly(r, visited[nvisited - 1 - r]);
        cor.setNpath(req + size);
      }
      var result = [k.result.x, k.result.y, k.result.z];
      k.height.value = cor.pos()[1];
      k.mesh.query.getPolyHeight(cor.poly(0), result, k.height);
      result[1] = k.height.value;
      cor.setPos(result);
    }
    var at = cor.pos();
    for (var q = 0; q < 3; ++q) ag.set_npos(q, at[q]);
  },

  stw_crowd_reset__deps: ['$StwNav'],
  stw_crowd_reset: function (c, slot, ref, pos) {
    var ag = StwNav.crowds[c].crowd.getEditableAgent(slot), at = StwNav.vec(pos);
    ag.get_corridor().reset(ref >>> 0, at);
    ag.get_boundary().reset();
    for (var i = 0; i < 3; ++i) {
      ag.set_npos(i, at[i]);
      ag.set_vel(i, 0);
      ag.set_nvel(i, 0);
      ag.set_dvel(i, 0);
    }
    ag.state = 1;  // walking
    ag.ncorners = 0;
    ag.nneis = 0;
    ag.topologyOptTime = 0;
    ag.targetReplanTime = 0;
  },

  // The agent as NavCrowdAgent has it, as 27 floats at `out`: walking,
  // target state, partial, position, velocity, path polygons, path end,
  // corners, reaches end, the corners.
  stw_crowd_agent__deps: ['$StwNav'],
  stw_crowd_agent: function (c, slot, out) {
    var R = StwNav.R, k = StwNav.crowds[c], ag = k.crowd.getAgent(slot), o = out >> 2;
    var p = R.getPointer(ag);
    HEAPF32[o] = ag.state !== 0 ? 1 : 0;
    HEAPF32[o + 1] = ag.targetState;
    HEAPF32[o + 2] = R.HEAPU8[p + 2];  // partial: the third byte, after active and state
    for (var i = 0; i < 3; ++i) {
      HEAPF32[o + 3 + i] = ag.get_npos(i);
      HEAPF32[o + 6 + i] = ag.get_vel(i);
    }
    var cor = StwNav.corridor(k, slot), end = cor.target();
    HEAPF32[o + 9] = cor.npath();
    HEAPF32[o + 10] = end[0];
    HEAPF32[o + 11] = end[1];
    HEAPF32[o + 12] = end[2];
    var n = Math.min(ag.ncorners, 4), reaches = 0;
    HEAPF32[o + 13] = n;
    for (var j = 0; j < n; ++j) {
      for (var q = 0; q < 3; ++q) HEAPF32[o + 15 + 3 * j + q] = ag.get_cornerVerts(3 * j + q);
      if (ag.get_cornerFlags(j) & 2) reaches = 1;  // 2: the path's end
    }
    HEAPF32[o + 14] = reaches;
  },

  stw_crowd_update__deps: ['$StwNav'],
  stw_crowd_update: function (c, dt) { StwNav.crowds[c].crowd.update(dt, null); },
});
