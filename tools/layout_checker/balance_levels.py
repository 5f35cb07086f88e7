"""Balances farm layouts against the catalogue with the built-in bot.

For each level it plays the level with `purlocat --headless --bot`, and while the
bot's time is below 60% of the level's three-star time it adds animals of the
farm's most common kind at open spots inside the fence (away from the start
spot, the other animals, props, gates and the tractor's lane); above 93% it
takes the last one away; an animal the bot could not tap is moved towards the
start spot. The catalogue is never changed. Run the layout tests afterwards.

Usage: balance_levels.py [LEVEL ...]   (environment PURLOCAT_EXECUTABLE, JOBS)
"""
import json, math, os, random, re, subprocess, sys, tempfile
from multiprocessing import Pool
ROOT=os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
EXE=os.environ.get('PURLOCAT_EXECUTABLE', ROOT+'/build/default/app/purlocat')
LV=ROOT+'/content/data/levels'
cat={e['level']:e for e in json.load(open(LV+'/catalogue.json'))['levels']}
sys.path.insert(0, ROOT+'/tools/layout_checker')
import layout_model as M

def path(n): return f'{LV}/level-{n:02d}.json'
def load(n): return json.load(open(path(n)))
def save(n,d):
    # keep the authored one-line-per-entry style
    out=['{']
    keys=list(d.keys())
    for i,k in enumerate(keys):
        v=d[k]; comma=',' if i<len(keys)-1 else ''
        if isinstance(v,list) and v and isinstance(v[0],dict):
            out.append(f'  "{k}": [')
            for j,e in enumerate(v):
                out.append('    '+json.dumps(e)+(',' if j<len(v)-1 else ''))
            out.append('  ]'+comma)
        else:
            out.append(f'  "{k}": '+json.dumps(v)+comma)
    out.append('}')
    open(path(n),'w').write('\n'.join(out)+'\n')

def run(n):
    with tempfile.TemporaryDirectory() as d:
        env=dict(os.environ, PURLOCAT_BOT_TRACE='1')
        p=subprocess.run([EXE,'--headless','--level',str(n),'--bot','--seed','1','--data-dir',d,'--seconds','250'],capture_output=True,text=True,env=env)
    try: s=json.loads(p.stdout.strip().splitlines()[-1])
    except Exception: s={'result':'error','time':0}
    blocked=set(int(m) for m in re.findall(r'bot blocked \w+ \((\d+)\)', p.stderr))
    return s, blocked

def occupied(d):
    pts=[a['position'] for a in d['animals']]+[x['position'] for x in d.get('dogs',[])]+[x['position'] for x in d.get('lizards',[])]
    pts+= [x['position'] for x in d.get('femaleCats',[])]+[x['position'] for x in d.get('gates',[])]
    return pts

def fence_poly(d):
    fx,_,fz=d['fence']['position']
    return [(p[0]+fx,p[2]+fz) for p in d['fence']['points']]

def ok_spot(d,n,x,z,clear=1.8):
    poly=fence_poly(d)
    if not M.inside((x,z),poly) or M.edge_distance((x,z),poly)<1.5: return False
    c=cat[n]['catPosition']
    if math.hypot(x-c['x'],z-c['z'])<3.5: return False
    for p in occupied(d):
        if math.hypot(x-p[0],z-p[2])<clear: return False
    for pr in d.get('props',[]):
        r=max(pr['size'][0],pr['size'][2])/2+1.2
        if math.hypot(x-pr['position'][0],z-pr['position'][2])<r: return False
    for g in d.get('gates',[]):
        if math.hypot(x-g['position'][0],z-g['position'][2])<g['length']+1.0: return False
    t=d.get('tractor')
    if t:
        w=t['waypoints']
        for i in range(len(w)-1):
            if M.segment_distance((x,z),(w[i][0],w[i][2]),(w[i+1][0],w[i+1][2]))<2.0: return False
    return True

def add_animal(d,n,rng):
    kinds=[a['kind'] for a in d['animals'] if a['kind'] not in ('camel','blackSheep')]
    kind=max(set(kinds),key=kinds.count) if kinds else d['animals'][0]['kind']
    poly=fence_poly(d); xs=[p[0] for p in poly]; zs=[p[1] for p in poly]
    best=None
    for _ in range(400):
        x=round(rng.uniform(min(xs),max(xs)),2); z=round(rng.uniform(min(zs),max(zs)),2)
        if not ok_spot(d,n,x,z): continue
        # near the start spot side keeps it in view; far from the others lengthens the route
        dmin=min(math.hypot(x-p[0],z-p[2]) for p in occupied(d))
        if best is None or dmin>best[0]: best=(dmin,x,z)
    if not best: return False
    d['animals'].append({'kind':kind,'position':[best[1],0,best[2]],'yaw':rng.choice([0,90,180,270]),'gas':False})
    return True

def move_blocked(d,n,i):
    a=d['animals'][i-1]; c=cat[n]['catPosition']
    x,z=a['position'][0],a['position'][2]
    dx,dz=c['x']-x,c['z']-z; L=math.hypot(dx,dz) or 1
    for step in [2,3,4,5,6,8]:
        nx,nz=round(x+dx/L*step,2),round(z+dz/L*step,2)
        saved=a['position']; a['position']=[9e9,0,9e9]
        good=ok_spot(d,n,nx,nz,1.5)
        a['position']=saved
        if good:
            a['position']=[nx,0,nz]; return True
    return False

def balance(n):
    rng=random.Random(n)
    d=load(n); log=[]
    for it in range(14):
        s,blocked=run(n); three=cat[n]['threeStarsTime']; ratio=s['time']/three
        log.append((s['result'],round(ratio,2),len(d['animals']),sorted(blocked)))
        if blocked:
            changed=False
            for i in blocked:
                if i<=len(d['animals']) and move_blocked(d,n,i): changed=True
            if not changed: break
            save(n,d); continue
        if s['result']!='win': break
        if ratio<0.6:
            # Each animal costs about the same share of the run: add as many
            # as the gap calls for, a little short of it.
            count=max(1,round(len(d['animals'])*(0.66/max(ratio,0.05)-1)*0.7))
            added=sum(1 for _ in range(count) if add_animal(d,n,rng))
            if not added: break
            save(n,d); continue
        if ratio>0.93 and len(d['animals'])>1:
            d['animals'].pop(); save(n,d); continue
        break
    return n,log

if __name__=='__main__':
    levels=[int(a) for a in sys.argv[1:]] or range(1,81)
    with Pool(int(os.environ.get('JOBS', os.cpu_count() or 4))) as p:
        for n,log in p.imap_unordered(balance,levels):
            print(n,log[-1],len(log),flush=True)
